// tests/lab/view/view_test_support.cpp
#include "view_test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QProcess>
#include <QTextItem>
#include <gtest/gtest.h>

#include "lab/model/lab_tree.h"

namespace labtest {

namespace {

// Records what a QPainter draws and holds the helpers and the main function of the view tests. A
// painter on a RecordingDevice calls the engine below, which maps the bounds of each primitive to
// device coordinates, adds the pen, brush and opacity in force and appends it to the device's
// record; texts and hasText then search that list. StepOf and StepOfKeys make the trees to draw by
// inserting keys into a LabTree.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(RecordingDevice *device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        // Qt gives the left end of the baseline, so the top lies one ascent above it: baseline
        // 100, ascent 12 and descent 3 give a box from 88 to 103.
        const QRectF r(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        add(Drawn::Text, r, item.text());
    }
    void drawPath(const QPainterPath &path) override { add(Drawn::Path, path.boundingRect()); }
    void drawLines(const QLineF *lines, int n) override {
        // A line drawn leftwards or upwards would give a negative width or height; normalized
        // turns the box round.
        for (int i = 0; i < n; ++i) add(Drawn::Line, QRectF(lines[i].p1(), lines[i].p2()).normalized());
    }
    void drawRects(const QRectF *rects, int n) override {
        for (int i = 0; i < n; ++i) add(Drawn::Rect, rects[i]);
    }
    void drawEllipse(const QRectF &r) override { add(Drawn::Ellipse, r); }
    void drawPolygon(const QPointF *points, int n, PolygonDrawMode) override {
        QPolygonF poly;
        for (int i = 0; i < n; ++i) poly << points[i];
        add(Drawn::Polygon, poly.boundingRect());
    }
    void drawPoints(const QPointF *points, int n) override {
        for (int i = 0; i < n; ++i) add(Drawn::Point, QRectF(points[i], QSizeF(0, 0)));
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { add(Drawn::Image, r); }

private:
    void add(Drawn::Kind kind, const QRectF &local, const QString &text = QString()) {
        // The engine claims AllFeatures, so the painter leaves the transform to it and passes
        // logical coordinates; mapRect applies it here.
        const QPaintEngineState *s = state;
        Drawn d{kind, s ? s->transform().mapRect(local) : local, text, s ? s->opacity() : 1.0,
                s ? s->pen().style() : Qt::SolidLine, s ? s->brush().color() : QColor()};
        // A brush of style NoBrush still has a colour. An invalid one is stored instead, so a test
        // can tell a filled shape by brush.isValid().
        if (s && s->brush().style() == Qt::NoBrush) d.brush = QColor();
        device_->record.drawn.push_back(d);
    }
    // Not owned: the device owns this engine and so outlives it.
    RecordingDevice *device_;
};

}  // namespace

RecordingDevice::RecordingDevice(QSize size) : size_(size), engine_(new RecordingEngine(this)) {}
RecordingDevice::~RecordingDevice() = default;
QPaintEngine *RecordingDevice::paintEngine() const { return engine_.get(); }

int RecordingDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // 254/960 is 25.4 mm per inch over 96 dots per inch, in whole numbers: 4000 pixels give 1058
    // mm.
    case PdmWidthMM: return size_.width() * 254 / 960;
    case PdmHeightMM: return size_.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}

std::vector<QString> Recording::texts() const {
    std::vector<QString> out;
    for (const Drawn &d : drawn)
        if (d.kind == Drawn::Text) out.push_back(d.text);
    return out;
}

bool Recording::hasText(const QString &text) const {
    for (const Drawn &d : drawn)
        if (d.kind == Drawn::Text && d.text == text) return true;
    return false;
}

lab::Step StepOfKeys(const std::vector<int32_t> &keys) {
    lab::LabTree tree;
    for (int32_t k : keys) tree.insert(k);
    lab::Step step;
    // The step gets a Shape object of its own, which stays when the local tree goes.
    step.shape = std::make_shared<const lab::Shape>(tree.shape());
    return step;
}

lab::Step StepOf(std::initializer_list<int32_t> keys, std::vector<lab::Mark> marks) {
    lab::Step step = StepOfKeys(std::vector<int32_t>(keys));
    step.marks = std::move(marks);
    return step;
}

QByteArray ReadAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

int RunProgram(const QString &program, const QStringList &args, QByteArray *out, QByteArray *err) {
    QProcess p;
    p.start(program, args);
    // False after two minutes, and also when the program never started. The second wait lets a
    // killed process end before QProcess is destroyed; out and err stay untouched.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (out) *out = p.readAllStandardOutput();
    if (err) *err = p.readAllStandardError();
    // After a crash the exit code means nothing, so -1 is returned.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace labtest

int main(int argc, char **argv) {
    // Must come before QGuiApplication, which picks its platform plugin when it is made; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
