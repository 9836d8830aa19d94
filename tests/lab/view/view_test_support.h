// tests/lab/view/view_test_support.h: a paint device that records what the
// painter draws, and small trees to draw.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "lab/model/step.h"

namespace labtest {

// One primitive as it reached the device: its kind, its bounds in device
// coordinates, the text of a text item, and the state it was drawn in.
struct Drawn {
    enum Kind { Text, Path, Line, Rect, Ellipse, Polygon, Point, Image } kind;
    QRectF bounds;
    QString text;
    double opacity = 1;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brush;
};

struct Recording {
    std::vector<Drawn> drawn;
    std::vector<QString> texts() const;
    bool hasText(const QString &text) const;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size);
    ~RecordingDevice() override;
    QPaintEngine *paintEngine() const override;
    Recording record;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<QPaintEngine> engine_;
};

// A step showing the tree made by inserting keys in order, with marks.
lab::Step StepOf(std::initializer_list<int32_t> keys, std::vector<lab::Mark> marks = {});
lab::Step StepOfKeys(const std::vector<int32_t> &keys);

// Reads a whole file; empty when it cannot.
QByteArray ReadAll(const QString &path);
// Runs a program; its exit status (or -1), with stdout and stderr.
int RunProgram(const QString &program, const QStringList &args, QByteArray *out = nullptr,
               QByteArray *err = nullptr);

}  // namespace labtest
