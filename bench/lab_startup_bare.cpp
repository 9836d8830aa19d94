// The bare Qt Widgets program that veltrom-lab's start-up is measured against: an empty
// QMainWindow, shown, and the process ends once its first frame has been painted, as
// veltrom-lab does with VELTROM_LAB_EXIT_AFTER_PAINT set (bench/lab_startup.sh). Built a second
// time as lab_first_paint_bare (BARE_NO_EXIT defined), which stays until it is ended, as the
// lab does, for the watcher that times both from outside (bench/lab_first_paint.sh), and a third
// time as lab_first_paint_bare_text (BARE_TEXT as well), whose window shows one line of text in
// a QLabel: the price of a window's first text (the font database) without the lab's widgets.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

namespace {

// The first paint of any widget queues the quit, which runs after the whole frame.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!queued_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            queued_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool queued_ = false;
};

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
#if !defined(BARE_NO_EXIT)
    FirstPaintExit firstPaint;
    app.installEventFilter(&firstPaint);
#endif
    QMainWindow window;
#if defined(BARE_TEXT)
    window.setCentralWidget(new QLabel(QStringLiteral("Veltrom Lab")));
#endif
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
