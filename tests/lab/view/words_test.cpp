// tests/lab/view/words_test.cpp: captions in both languages, and the translators.
#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "lab/view/captions.h"
#include "lab/view/translation.h"

using namespace lab;

namespace {

// Every caption kind, with facts of its own.
std::vector<Caption> EveryCaption() {
    std::vector<Caption> all;
    // The cast visits the kinds from 0 up to RotateHalf, so a kind numbered above it would not be
    // tried: the bound has to move with the enum.
    for (int k = 0; k <= int(CaptionKind::RotateHalf); ++k) {
        Caption c;
        c.kind = CaptionKind(k);
        // Key and node differ and the last number is not 0, which picks one form of words for the
        // kinds that have several; the entries after the loop pick another.
        c.key = 25;
        c.node = 30;
        c.a = 1;
        c.rotation = Rotation::LR;
        all.push_back(c);
    }
    // The other forms of a kind's words.
    all.push_back({CaptionKind::DeleteUnlink, 25, 0, 0, Rotation::None});
    // Key and node are equal here, which reads "The height of 30 is updated"; the loop's 25 and 30
    // read as a way up from one to the other.
    all.push_back({CaptionKind::HeightsUpdated, 30, 30, 0, Rotation::None});
    // With 0 the left subtree and the predecessor are named; the loop's 1 names the right subtree
    // and the successor.
    all.push_back({CaptionKind::DeleteReplace, 25, 20, 0, Rotation::None});
    all.push_back({CaptionKind::RotateHalf, 0, 30, 0, Rotation::LR});
    return all;
}

// Installs a language for the length of a scope. The translators belong to the one application
// object, so without the way back a test run later would see this one's language.
struct Language {
    explicit Language(const char *lang) {
        // The window's translations are not linked into these tests: only the view's must load.
        InstallTranslators(*QCoreApplication::instance(), QString::fromLatin1(lang));
    }
    ~Language() { InstallTranslators(*QCoreApplication::instance(), QStringLiteral("en")); }
};

}  // namespace

TEST(LabCaptions, SayWhatHappenedAndWhy) {
    struct Row {
        Caption caption;
        const char *text;
    };
    // The numbers are key, node and one more whose sense goes with the kind: the balance in
    // OutOfBalance (2 reads "+2"), the count in Cleared, the side in DeleteReplace. A negative
    // balance is written with the minus sign U+2212, not a hyphen.
    const Row rows[] = {
        {{CaptionKind::OutOfBalance, 0, 30, 2, Rotation::LL}, "30 is out of balance (+2): rotate right at 30"},
        {{CaptionKind::OutOfBalance, 0, 10, -2, Rotation::None}, "10 is out of balance (\u22122)"},
        {{CaptionKind::Rotate, 0, 30, 0, Rotation::LR}, "Rotate at 30: LR (double rotation: left, then right)"},
        {{CaptionKind::InsertCompare, 25, 30, 0, Rotation::None}, "Insert 25: smaller than 30, go left"},
        {{CaptionKind::DeleteReplace, 20, 25, 1, Rotation::None},
         "20 has two children; its right subtree is higher, so its successor 25 takes its place"},
        {{CaptionKind::DeleteReplace, 20, 10, 0, Rotation::None},
         "20 has two children; its left subtree is at least as high, so its predecessor 10 takes its place"},
        {{CaptionKind::RotateHalf, 0, 10, 0, Rotation::LR}, "First half of the LR rotation: rotate left at 10"},
        {{CaptionKind::Cleared, 0, 0, 3, Rotation::None}, "The tree is cleared: 3 key(s) removed"},
        {{CaptionKind::DeleteUnlink, 10, 0, 0, Rotation::None}, "10 is a leaf: it is unlinked"},
        {{CaptionKind::DeleteUnlink, 30, 40, 1, Rotation::None}, "30 is unlinked, and its child 40 takes its place"},
        {{CaptionKind::HeightsUpdated, 5, 20, 0, Rotation::None}, "Heights updated on the way up from 5 to 20"},
        {{CaptionKind::HeightsUpdated, 20, 20, 0, Rotation::None}, "The height of 20 is updated"},
    };
    for (const Row &row : rows) EXPECT_EQ(CaptionText(row.caption).toStdString(), row.text);
    EXPECT_EQ(RotationWords(Rotation::RR).toStdString(), "RR (single left rotation)");
}

// Chinese is complete: no caption, rotation or lesson error stays in English.
TEST(LabCaptions, EveryTextHasItsChinese) {
    // Both lists are filled in the same order, so that equal indexes hold the same text in two
    // languages.
    std::vector<QString> english, chinese;
    for (const Caption &c : EveryCaption()) english.push_back(CaptionText(c));
    for (int k = 0; k <= int(LessonErrorKind::CannotRead); ++k)
        english.push_back(LessonErrorText({LessonErrorKind(k), 3, "jump"}));
    {
        // Built after the English list is complete, since the same calls give Chinese from here to
        // the end of the block.
        Language zh("zh");
        for (const Caption &c : EveryCaption()) chinese.push_back(CaptionText(c));
        for (int k = 0; k <= int(LessonErrorKind::CannotRead); ++k)
            chinese.push_back(LessonErrorText({LessonErrorKind(k), 3, "jump"}));
        EXPECT_EQ(CaptionText({CaptionKind::OutOfBalance, 0, 30, 2, Rotation::LL}),
                  QStringLiteral("30 失衡（+2）：在 30 处右旋"));
        EXPECT_EQ(LessonErrorText({LessonErrorKind::UnknownCommand, 3, "jump"}),
                  QStringLiteral("第 3 行：未知命令“jump”"));
        // Qt's own dialogs speak it too.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }
    // The loop below reads both lists by one index, so unequal lengths must end the test here.
    ASSERT_EQ(english.size(), chinese.size());
    for (size_t i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(english[i].isEmpty()) << i;
        // Qt gives back the source text where it has no translation, so a text equal to its
        // English is one without Chinese.
        EXPECT_NE(english[i], chinese[i]) << english[i].toStdString();
    }
    // The guard went out of scope above, so this also checks that English is back.
    EXPECT_EQ(CaptionText({CaptionKind::FindFound, 7, 0, 0, Rotation::None}), QStringLiteral("7 is found"));
}

TEST(LabTranslation, ChineseLocaleGivesChineseAndEveryOtherEnglish) {
    struct Row {
        const char *locale;
        const char *lang;
    };
    // The territory does not matter for Chinese: zh_TW and zh_HK get the same "zh" as zh_CN. A
    // language with no translation, and the plain "C" locale, fall to "en".
    const Row rows[] = {{"zh_CN", "zh"}, {"zh_TW", "zh"}, {"zh_HK", "zh"}, {"en_US", "en"},
                        {"de_DE", "en"}, {"ja_JP", "en"}, {"C", "en"}};
    for (const Row &row : rows)
        EXPECT_EQ(LanguageForLocale(QLocale(QString::fromLatin1(row.locale))).toStdString(), row.lang) << row.locale;
}
