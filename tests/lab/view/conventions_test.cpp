// tests/lab/view/conventions_test.cpp: the course's conventions in the labels, the legend and the
// captions, and the tree's shape in words, in both languages.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "lab/model/lab_tree.h"
#include "lab/model/operations.h"
#include "lab/view/captions.h"
#include "lab/view/scene.h"
#include "lab/view/scene_painter.h"
#include "lab/view/shape_words.h"
#include "lab/view/translation.h"
#include "view_test_support.h"

using namespace lab;

namespace {

using Balance = Conventions::Balance;

// The label of one kind beside the node holding key; "" when it has none.
QString LabelOf(const Scene &s, int32_t key, SceneLabel::Kind kind) {
    const int32_t node = s.indexOf(key);
    for (const SceneLabel &l : s.labels)
        if (l.node == node && l.kind == kind) return l.text;
    return QString();
}

std::vector<QString> LegendWords(const Scene &s) {
    std::vector<QString> words{s.legend.balanceWord};
    for (const SceneLegend::Entry &e : s.legend.entries) words.push_back(e.text);
    return words;
}

bool Holds(const std::vector<QString> &words, const QString &word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

struct Language {
    explicit Language(const char *lang) { InstallTranslators(*QCoreApplication::instance(), QString::fromLatin1(lang)); }
    ~Language() { InstallTranslators(*QCoreApplication::instance(), QStringLiteral("en")); }
};

}  // namespace

// 20(10(5), 30(-, 35)): 10 leans left, 30 right, 20 neither; 5 and 35 are leaves. The library's
// numbers are the same in every row; only what is written changes.
TEST(LabConventions, LabelsLegendAndCaptionsFollowTheChoice) {
    struct Row {
        Balance balance;
        int leaf;
        const char *leftLeaning, *rightLeaning, *outOfBalance;  // 10's, 30's, and a +2 in a caption
        const char *rootHeight, *leafHeight;
        const char *rule, *leafWords;
        std::vector<const char *> samples;  // for the library's 0, +1, -1 and ±2
    };
    const Row rows[] = {
        {Balance::LeftMinusRight, 1, "+1", "\u22121", "+2", "h3", "h1", "balance = height(left) \u2212 height(right)",
         "a leaf has height 1", {"0", "+1", "\u22121", "\u00b12"}},
        {Balance::RightMinusLeft, 1, "\u22121", "+1", "\u22122", "h3", "h1", "balance = height(right) \u2212 height(left)",
         "a leaf has height 1", {"0", "\u22121", "+1", "\u00b12"}},
        {Balance::LeftMinusRight, 0, "+1", "\u22121", "+2", "h2", "h0", "balance = height(left) \u2212 height(right)",
         "a leaf has height 0", {"0", "+1", "\u22121", "\u00b12"}},
        {Balance::RightMinusLeft, 0, "\u22121", "+1", "\u22122", "h2", "h0", "balance = height(right) \u2212 height(left)",
         "a leaf has height 0", {"0", "\u22121", "+1", "\u00b12"}},
    };
    const Step step = labtest::StepOf({20, 10, 30, 5, 35});
    Moment m;
    m.to = &step;
    for (const Row &row : rows) {
        PaintOptions o;
        o.showHeight = true;
        o.conventions.balance = row.balance;
        o.conventions.leafHeight = row.leaf;
        const std::string name = std::string(row.rule) + ", " + row.leafWords;
        const Scene s = Scene::Build(m, o);
        EXPECT_EQ(QString::fromUtf8(row.leftLeaning), LabelOf(s, 10, SceneLabel::Balance)) << name;
        EXPECT_EQ(QString::fromUtf8(row.rightLeaning), LabelOf(s, 30, SceneLabel::Balance)) << name;
        EXPECT_EQ(QStringLiteral("0"), LabelOf(s, 20, SceneLabel::Balance)) << name;
        EXPECT_EQ(QString::fromUtf8(row.rootHeight), LabelOf(s, 20, SceneLabel::Height)) << name;
        EXPECT_EQ(QString::fromUtf8(row.leafHeight), LabelOf(s, 5, SceneLabel::Height)) << name;
        EXPECT_EQ(QString::fromUtf8(row.leafHeight), LabelOf(s, 35, SceneLabel::Height)) << name;
        // The legend says which rule is in use, and its samples are written by it.
        EXPECT_EQ(QString::fromUtf8(row.rule) + QLatin1Char(':'), s.legend.balanceWord) << name;
        EXPECT_TRUE(Holds(LegendWords(s), QString::fromUtf8(row.leafWords))) << name;
        std::vector<QString> samples;
        for (const char *v : row.samples) samples.push_back(QString::fromUtf8(v));
        EXPECT_EQ(samples, s.legend.balanceValues) << name;
        // Without the balance labels the legend still says how a balance is written.
        o.showBalance = false;
        EXPECT_TRUE(Holds(LegendWords(Scene::Build(m, o)), QString::fromUtf8(row.rule))) << name;
        // A caption's balance, the library's +2 at 30.
        EXPECT_EQ(QStringLiteral("30 is out of balance (%1): rotate right at 30").arg(QString::fromUtf8(row.outOfBalance)),
                  CaptionText({CaptionKind::OutOfBalance, 0, 30, 2, Rotation::LL}, o.conventions))
            << name;
    }
}

// The rule's words are painted, with the balance key and without it.
TEST(LabConventions, TheLegendPaintsTheRuleInUse) {
    const Step step = labtest::StepOf({20, 10, 30, 5});
    Moment m;
    m.to = &step;
    for (bool balance : {true, false}) {
        PaintOptions o;
        o.showBalance = balance;
        o.conventions = {Balance::RightMinusLeft, 0};
        labtest::RecordingDevice device(QSize(3000, 3000));
        QPainter p(&device);
        ScenePainter::Paint(p, m, o, ScenePainter::SceneRect(m, o));
        p.end();
        const QString rule = QStringLiteral("balance = height(right) \u2212 height(left)");
        EXPECT_TRUE(device.record.hasText(balance ? rule + QLatin1Char(':') : rule)) << balance;
        EXPECT_TRUE(device.record.hasText(QStringLiteral("a leaf has height 0"))) << balance;
    }
}

TEST(LabShapeWords, EachNodeWithItsChildrenInBothLanguages) {
    // 20(10(-, 15), 30): a node with one child names that one.
    const Step step = labtest::StepOf({20, 10, 30, 15});
    EXPECT_EQ(QStringLiteral("root 20; 20: left 10, right 30; 10: right 15; 15: leaf; 30: leaf"), ShapeWords(*step.shape));
    EXPECT_EQ(QStringLiteral("the tree is empty"), ShapeWords(Shape()));
    const Language zh("zh");
    EXPECT_EQ(QStringLiteral("根 20；20：左 10，右 30；10：右 15；15：叶；30：叶"), ShapeWords(*step.shape));
    EXPECT_EQ(QStringLiteral("树为空"), ShapeWords(Shape()));
}

// A large tree is named node by node up to the cap, in pre-order, and the rest counted.
TEST(LabShapeWords, AHugeTreeNamesItsFirstNodesAndCountsTheRest) {
    std::vector<int32_t> keys;
    for (int32_t k = 1; k <= 1000; ++k) keys.push_back(k);
    const Step step = labtest::StepOfKeys(keys);
    const QString words = ShapeWords(*step.shape, 3);
    // 1000 ascending keys: the root is 512, its left child 256, then 128.
    EXPECT_EQ(QStringLiteral("root 512; 512: left 256, right 768; 256: left 128, right 384; "
                             "128: left 64, right 192; and 997 more"),
              words);
    EXPECT_LT(ShapeWords(*step.shape).size(), 3000) << "the default cap keeps a huge tree's words short";
}

// --render writes the balance and the leaf's height as asked, in the captions and the legend.
TEST(LabConventions, RenderTakesTheConventions) {
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("ll.lesson"));
    {
        QFile f(lesson);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("insert 30 20 10\n");
    }
    const QString pdf = dir.filePath(QStringLiteral("ll.pdf")), txt = dir.filePath(QStringLiteral("ll.txt"));
    const QString driver = QStringLiteral(LAB_CLI_DRIVER);
    const QStringList common{QStringLiteral("--render"), lesson, QStringLiteral("--out"), pdf, QStringLiteral("--lang"),
                             QStringLiteral("en"), QStringLiteral("--heights")};
    QByteArray err;
    ASSERT_EQ(0, labtest::RunProgram(driver, common + QStringList{QStringLiteral("--balance"), QStringLiteral("right-left"),
                                                                  QStringLiteral("--leaf-height"), QStringLiteral("0")},
                                     nullptr, &err))
        << err.toStdString();
    ASSERT_EQ(0, labtest::RunProgram(QStringLiteral(PDFTOTEXT), {pdf, txt}));
    const QString text = QString::fromUtf8(labtest::ReadAll(txt));
    EXPECT_TRUE(text.contains(QStringLiteral("30 is out of balance (\u22122)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("(+2)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("balance = height(right) \u2212 height(left)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a leaf has height 0"))) << text.toStdString();
    for (const QStringList &bad : {QStringList{QStringLiteral("--balance"), QStringLiteral("up-down")},
                                   QStringList{QStringLiteral("--leaf-height"), QStringLiteral("2")},
                                   QStringList{QStringLiteral("--balance")}}) {
        EXPECT_EQ(2, labtest::RunProgram(driver, common + bad, nullptr, &err)) << bad.join(' ').toStdString();
        EXPECT_TRUE(err.contains(bad.front().toUtf8())) << err.toStdString();
    }
}

// The legend's words stay within the band the window keeps for them, on a projector's width,
// at every step of a rotation and of a deletion, in both languages and every convention.
TEST(LabConventions, TheLegendFitsItsBandOnAProjector) {
    LabTree tree;
    for (int32_t k : {50, 30, 70, 20, 40, 60, 80, 35}) tree.insert(k);
    std::vector<Operation> ops{BuildInsert(tree, 37)};  // an LR rotation at 40
    ops.push_back(BuildDelete(tree, 50));
    for (const char *lang : {"en", "zh"}) {
        const Language language(lang);
        for (const Conventions c : {Conventions{}, Conventions{Balance::RightMinusLeft, 0}})
            for (bool presentation : {false, true}) {
                PaintOptions o;
                o.presentation = presentation;
                o.showHeight = true;
                o.conventions = c;
                SceneFrame frame;
                frame.canvas = QSizeF(presentation ? 1024 : 800, 500);
                frame.legendUnderTree = false;
                for (const Operation &op : ops)
                    for (const Step &step : op.steps) {
                        Moment m;
                        m.to = &step;
                        const Scene s = Scene::Build(m, o, frame);
                        EXPECT_LE(s.legend.box.height(), Scene::LegendBand(o, false) + 1e-6)
                            << lang << " " << presentation << ": " << CaptionText(step.caption).toStdString();
                    }
            }
    }
}
