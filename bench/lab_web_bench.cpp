// bench/lab_web_bench.cpp: the lesson's web page in headless Chromium, timed by the page's own
// clock (performance.now() and its paint timings), read through the DevTools protocol.
//
//   lab_web_bench PAGE.html [WIDTHxHEIGHT [code]]
//
// With "code", the page's Code panel is open while it steps and jumps.
// Prints when the page's script had shown its first step (its mark "first-step"), the first
// contentful paint and the load event's end, all from the navigation's start,
// then 100 jumps to steps named in the address (each rebuilt from its key frame), then every
// step forward from the first (the right arrow's handler with the layout it forces).
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <cstdio>
#include <string>

#include "devtools.h"

namespace {

// The page's own timing of steps forward, a chunk at a time (each call has a time limit), and of
// jumps to steps named in the address.
const char kStart[] = R"JS(
(() => {
  window.benchCount = Number(document.getElementById('counter').textContent.match(/(\d+)\D*$/)[1]);
  window.benchTimes = [];
  window.benchJumps = [];
  return benchCount;
})()
)JS";
const char kChunk[] = R"JS(
(() => {
  const tree = document.getElementById('tree');
  for (let k = 0; k < 500 && benchTimes.length + 1 < benchCount; ++k) {
    const t0 = performance.now();
    document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));
    tree.getBoundingClientRect();  // the layout the step needs
    benchTimes.push(performance.now() - t0);
  }
  return benchTimes.length + 1 < benchCount;
})()
)JS";
const char kJumps[] = R"JS(
(() => {
  const tree = document.getElementById('tree');
  for (let k = 0; k < 100; ++k) {
    const to = 1 + (k * 7919) % benchCount;
    const t0 = performance.now();
    history.replaceState(null, '', '#step-' + to);
    dispatchEvent(new HashChangeEvent('hashchange'));
    tree.getBoundingClientRect();
    benchJumps.push(performance.now() - t0);
  }
  document.dispatchEvent(new KeyboardEvent('keydown', {key: 'Home', bubbles: true}));
})()
)JS";
const char kStats[] = R"JS(
(() => {
  const stats = a => { const s = [...a].sort((x, y) => x - y);
    return {n: s.length, median: s[Math.floor(s.length / 2)], p99: s[Math.floor(s.length * 0.99)], max: s[s.length - 1]}; };
  return {steps: stats(benchTimes), jumps: stats(benchJumps)};
})()
)JS";
// The paint timings once a frame has been drawn.
const char kFirst[] = R"JS(
new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done({
  shown: performance.getEntriesByName('first-step')[0].startTime,
  paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
  load: performance.getEntriesByType('navigation')[0].loadEventEnd}))))
)JS";

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lab_web_bench PAGE.html [WIDTHxHEIGHT [code]]\n");
        return 2;
    }
    int width = 1280, height = 800;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    const std::string chromium = lab::web::FindChromium();
    if (chromium.empty()) {
        std::fprintf(stderr, "lab_web_bench: no chromium on PATH\n");
        return 1;
    }
    lab::web::Browser browser(chromium, width, height);
    const QString url = QUrl::fromLocalFile(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()).toString() +
                        QStringLiteral("#step-1");
    if (!browser.ok() || !browser.open(url)) {
        std::fprintf(stderr, "lab_web_bench: %s\n", browser.error().c_str());
        return 1;
    }
    const QJsonObject first = browser.eval(QString::fromLatin1(kFirst)).toObject();
    std::printf("%s at %dx%d\n", argv[1], width, height);
    std::printf("first step shown %.1f ms, load event end %.1f ms (from the navigation's start)\n",
                first.value(QStringLiteral("shown")).toDouble(), first.value(QStringLiteral("load")).toDouble());
    if (first.contains(QStringLiteral("paint")))  // headless Chromium does not always report it
        std::printf("first contentful paint %.1f ms\n", first.value(QStringLiteral("paint")).toDouble());
    const bool code = argc > 3 && std::string(argv[3]) == "code";
    if (code) browser.eval(QStringLiteral("document.getElementById('codeToggle').click()"));
    std::printf("the Code panel %s\n", code ? "open" : "closed");
    browser.eval(QString::fromLatin1(kStart));
    // The jumps first: the browser throttles a page's changes of its address (some 200 in
    // 10 s), and each jump is one.
    browser.eval(QString::fromLatin1(kJumps));
    while (browser.eval(QString::fromLatin1(kChunk)).toBool()) {}
    const QJsonObject steps = browser.eval(QString::fromLatin1(kStats)).toObject();
    if (!browser.ok()) std::fprintf(stderr, "lab_web_bench: %s\n", browser.error().c_str());
    for (const char *kind : {"steps", "jumps"}) {
        const QJsonObject s = steps.value(QLatin1String(kind)).toObject();
        std::printf("%s: %d, median %.2f ms, 99th percentile %.2f ms, max %.2f ms\n", kind,
                    s.value(QStringLiteral("n")).toInt(), s.value(QStringLiteral("median")).toDouble(),
                    s.value(QStringLiteral("p99")).toDouble(), s.value(QStringLiteral("max")).toDouble());
    }
    return 0;
}
