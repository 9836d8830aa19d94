"use strict";
(function () {
  var data = JSON.parse(document.getElementById("lesson").textContent);
  var SVG = "http://www.w3.org/2000/svg";
  var KEY_FRAME = 64;
  var ROLE_COLOURS = ["#0072B2", "#0072B2", "#009E73", "#CC79A7", "#222222", "#D55E00", "#E69F00", "#CC79A7",
                      "#D55E00", "#008963", "#008963"];
  var FILLS = {"0": "#a6ddce", "1": "#b3ddf5", "-1": "#f4d48c"};
  var STEP_MS = 1000;  // one step's move and hold at speed 1, as in the Lab's window
  var count = data.frames.length;
  var stops = {};
  data.stops.forEach(function (i) { stops[i] = true; });
  var $ = function (id) { return document.getElementById(id); };
  var tree = $("tree"), stage = $("stage");
  var lang = "en", index = 0, playing = false, timer = 0, zoom = 1;
  // The scene of step `built`: its header and its nodes by id, each node's record.
  var built = -1, header = null, nodes = null;

  // Each record: [id, x, y, width, text, left, right, balance, label count, [dx, dy, text, flags]...].
  function same(a, b) {
    if (!a || a.length !== b.length) return false;
    for (var k = 0; k < a.length; ++k) if (a[k] !== b[k]) return false;
    return true;
  }
  function apply(frame) {
    var list = frame[2], i = 0, before = nodes;
    if (frame[0]) nodes = new Map();
    header = frame[1];
    frame[3].forEach(function (id) { nodes.delete(id); });
    while (i < list.length) {
      var size = 9 + 4 * list[i + 8], record = list.slice(i, i + size), old = before && before.get(list[i]);
      // A key frame's unchanged nodes keep their records, and so their drawings.
      nodes.set(list[i], same(old, record) ? old : record);
      i += size;
    }
  }

  // The scene of step i, from the key frame at or before it (or the step before, when built).
  function build(i) {
    var from = built >= 0 && built <= i && Math.floor(built / KEY_FRAME) === Math.floor(i / KEY_FRAME) ? built + 1
                                                                                                 : i - i % KEY_FRAME;
    for (var k = from; k <= i; ++k) apply(data.frames[k]);
    built = i;
  }

  function pickLanguage() {
    var langs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    for (var i = 0; i < langs.length; ++i) {
      var l = String(langs[i]).toLowerCase();
      if (l.indexOf("zh") === 0) return "zh";
      if (l.indexOf("en") === 0) return "en";
    }
    return "en";
  }
  function words() { return data.words[lang]; }
  function el(name, attrs) {
    var e = document.createElementNS(SVG, name);
    for (var k in attrs) e.setAttribute(k, attrs[k]);
    return e;
  }
  function pill(x, y, w, h) {
    var r = Math.min(w, h) / 2;
    return {x: x, y: y, width: w, height: h, rx: r, ry: r};
  }

  // The tree in the key(left, right) notation, without recursion.
  function shapeText() {
    if (!nodes.size) return words().empty;
    var isChild = new Set(), root = -1;
    nodes.forEach(function (n) { if (n[5] >= 0) isChild.add(n[5]); if (n[6] >= 0) isChild.add(n[6]); });
    nodes.forEach(function (n, id) { if (root < 0 && !isChild.has(id)) root = id; });
    var out = [], work = [root];
    while (work.length) {
      var at = work.pop();
      if (typeof at === "string") { out.push(at); continue; }
      if (at < 0) { out.push("·"); continue; }
      var n = nodes.get(at);
      out.push(data.strings[n[4]]);
      if (n[5] < 0 && n[6] < 0) continue;
      work.push(")", n[6], ", ", n[5], "(");
    }
    return out.join("");
  }

  function fit() {
    // The whole tree in the stage's width and in half the screen's height (more of it when
    // the screen lies on its side), at most 1.5 times the Lab's size; the zoom enlarges that.
    var wide = window.innerWidth > window.innerHeight;
    var room = Math.max(120, window.innerHeight * (wide ? 0.6 : 0.5));
    var scale = Math.min((stage.clientWidth - 2) / header[2], room / header[3], 1.5) * zoom;
    tree.setAttribute("width", Math.max(1, Math.round(header[2] * scale)));
    tree.setAttribute("height", Math.max(1, Math.round(header[3] * scale)));
    // Below a readable size the keys are not written, as in the Lab's view.
    tree.classList.toggle("small", header[4] * scale < data.readable);
  }

  // What is drawn, by node id: {record, bits, look, group}; a node is drawn again only when
  // its record, its marks or the tree's look (sizes, fill) changed.
  var drawn = new Map(), edgePath = null, emptyText = null;
  function nodeGroup(n, bits) {
    var bh = header[6], x = n[1], y = n[2], w = n[3], g = el("g", {});
    var box = el("rect", pill(x, y, w, bh));
    box.setAttribute("fill", header[7] ? (FILLS[String(n[7])] || "#e69e66") : "#f2f2f2");
    box.setAttribute("stroke", "#222");
    box.setAttribute("stroke-width", "1.2");
    g.appendChild(box);
    for (var b = 0, ring = 0; b <= 10; ++b) {
      if (!(bits & (1 << b))) continue;
      var gap = 3 + ring * 4;
      var r = el("rect", pill(x - gap, y - gap, w + 2 * gap, bh + 2 * gap));
      r.setAttribute("class", b === 0 ? "ring path" : "ring");
      r.setAttribute("stroke", ROLE_COLOURS[b]);
      g.appendChild(r);
      ++ring;
    }
    var t = el("text", {x: x + w / 2, y: y + bh / 2, "font-size": header[4], "class": "key"});
    t.textContent = data.strings[n[4]];
    g.appendChild(t);
    for (var l = 9; l < n.length; l += 4) {
      var lt = el("text", {x: x + n[l], y: y + n[l + 1], "font-size": header[5],
        "class": n[l + 3] & 1 ? "label em" : "label"});
      lt.textContent = data.strings[n[l + 2]];
      g.appendChild(lt);
    }
    return g;
  }
  // Whether two records of a node differ in nothing but its place and its children.
  function moved(a, b) {
    if (a.length !== b.length) return false;
    for (var k = 0; k < a.length; ++k) if (a[k] !== b[k] && k !== 1 && k !== 2 && k !== 5 && k !== 6) return false;
    return true;
  }
  function draw() {
    var marks = data.frames[index][4], roles = new Map(), bh = header[6], look = header.slice(4).join(), i;
    for (i = 0; i < marks.length; i += 2) roles.set(marks[i], marks[i + 1]);
    if (!edgePath) {
      edgePath = el("path", {"class": "edge", fill: "none"});
      emptyText = el("text", {});
      tree.replaceChildren(edgePath, emptyText);
    }
    drawn.forEach(function (d, id) {
      if (!nodes.has(id)) { d.group.remove(); drawn.delete(id); }
    });
    var path = [];
    nodes.forEach(function (n, id) {
      var bits = roles.get(id) || 0, d = drawn.get(id);
      if (d && d.record !== n && d.bits === bits && d.look === look && moved(d.record, n)) {
        // Only its place changed (a rotation, a wider tree): the drawing moves.
        d.group.setAttribute("transform", "translate(" + (n[1] - d.x) + " " + (n[2] - d.y) + ")");
        d.record = n;
      } else if (!d || d.record !== n || d.bits !== bits || d.look !== look) {
        var g = nodeGroup(n, bits);
        if (d) d.group.replaceWith(g); else tree.appendChild(g);
        drawn.set(id, {record: n, bits: bits, look: look, group: g, x: n[1], y: n[2]});
      }
      for (var c = 5; c <= 6; ++c) {
        var ch = nodes.get(n[c]);
        if (ch) path.push("M" + (n[1] + n[3] / 2) + " " + (n[2] + bh / 2) + "L" + (ch[1] + ch[3] / 2) + " " + (ch[2] + bh / 2));
      }
    });
    edgePath.setAttribute("d", path.join(""));
    emptyText.textContent = nodes.size ? "" : words().empty;
    emptyText.setAttribute("x", header[0] + header[2] / 2);
    emptyText.setAttribute("y", header[1] + header[3] / 2);
    emptyText.setAttribute("font-size", header[4] || 16);
    tree.setAttribute("viewBox", header.slice(0, 4).join(" "));
    fit();
    legend(bitsOf(marks));
  }
  function bitsOf(marks) {
    var all = 0;
    for (var i = 1; i < marks.length; i += 2) all |= marks[i];
    return all;
  }
  function legend(bits) {
    var list = $("legend"), items = [];
    if (header[7]) {
      // The fills' key: the balance each colour stands for (it is written on the tree as well).
      var key = document.createElement("li");
      key.appendChild(document.createTextNode(words().balance + " "));
      // The library's balances by colour, written as the conventions in use write them.
      [["0", data.fillKey[0]], ["1", data.fillKey[1]], ["-1", data.fillKey[2]], ["2", data.fillKey[3]]].forEach(function (f) {
        var sample = document.createElement("span");
        sample.className = "swatch fill";
        sample.style.backgroundColor = FILLS[f[0]] || "#e69e66";
        key.appendChild(sample);
        key.appendChild(document.createTextNode(f[1] + " "));
      });
      items.push(key);
    }
    for (var b = 0; b <= 10; ++b) {
      if (!(bits & (1 << b))) continue;
      var word = data.roles[lang][String(1 << b)];
      if (!word) continue;
      var li = document.createElement("li"), sw = document.createElement("span");
      sw.className = b === 0 ? "swatch path" : "swatch";
      sw.style.borderColor = ROLE_COLOURS[b];
      li.appendChild(sw);
      li.appendChild(document.createTextNode(word));
      items.push(li);
    }
    list.replaceChildren.apply(list, items);
  }

  // The pseudo-code panel: the procedures in the page's language, the step's lines lit. Its
  // lines are written once per language; a step only moves the marks.
  var codeOpen = false, codeLines = [], litNow = [], spoken = "";
  function fillCode() {
    var box = $("codeLines"), parts = [];
    codeLines = [];
    data.code[lang].forEach(function (block) {
      var h = document.createElement("h3");
      h.textContent = block[0];
      parts.push(h);
      for (var k = 1; k < block.length; k += 2) {
        var line = document.createElement("div"), mark = document.createElement("span");
        line.className = "line" + (block[k] > 0 ? " in" + Math.min(block[k], 2) : "");
        mark.className = "mark";
        mark.setAttribute("aria-hidden", "true");
        line.appendChild(mark);
        line.appendChild(document.createTextNode(block[k + 1]));
        parts.push(line);
        codeLines.push(line);
      }
    });
    box.replaceChildren.apply(box, parts);
    litNow = [];
    spoken = "";
  }
  function lightCode() {
    var lit = data.litSets[data.lit[index]], w = words();
    litNow.forEach(function (l) {
      codeLines[l].classList.remove("lit");
      codeLines[l].firstChild.textContent = "";
      codeLines[l].removeAttribute("aria-current");
    });
    lit.forEach(function (l) {
      codeLines[l].classList.add("lit");
      codeLines[l].firstChild.textContent = "\u25b6";
      codeLines[l].setAttribute("aria-current", "step");
    });
    litNow = lit;
    if (!codeOpen) return;
    // The lit line in the middle of the panel, without scrolling the page.
    var panel = $("code");
    if (lit.length) {
      var first = codeLines[lit[0]].getBoundingClientRect(), box = panel.getBoundingClientRect();
      panel.scrollTop += first.top - box.top - (panel.clientHeight - first.height) / 2;
    }
    // Said to a screen reader when it changes, only while the panel is open.
    var text = lit.length ? w.lit.replace("%1", function () {
      return lit.map(function (l) { return codeLines[l].lastChild.textContent; }).join("; ");
    }) : w.unlit;
    if (text !== spoken) { spoken = text; $("codeLive").textContent = text; }
  }
  function showCode(open) {
    var w = words(), b = $("codeToggle");
    codeOpen = open;
    $("code").hidden = !open;
    b.setAttribute("aria-expanded", open ? "true" : "false");
    b.setAttribute("aria-label", open ? w.codeHide : w.codeShow);
    b.title = open ? w.codeHide : w.codeShow;
    b.textContent = w.code;
    if (!open) { spoken = ""; $("codeLive").textContent = ""; }
    lightCode();
    if (header) fit();  // the tree has the room the panel leaves
  }

  function showWords() {
    var w = words();
    document.documentElement.lang = lang === "zh" ? "zh-CN" : "en";
    $("title").textContent = data.title[lang];
    document.title = data.title[lang];
    $("treeName").textContent = w.tree;
    ["first", "back", "forward", "last", "zoom"].forEach(function (id) { $(id).setAttribute("aria-label", w[id]); $(id).title = w[id]; });
    $("speedLabel").textContent = w.speed;
    $("language").textContent = w.language;
    $("language").setAttribute("aria-label", w.languageName + ": " + w.language);
    $("language").lang = lang === "zh" ? "en" : "zh";
    $("conventions").textContent = w.conventions;
    $("help").textContent = w.help;
    $("made").textContent = w.made;
    $("codeName").textContent = w.codeName;
    fillCode();
    showCode(codeOpen);
    playButton();
  }
  function playButton() {
    var w = words(), b = $("play");
    b.textContent = (playing ? "❚❚ " : "▶ ") + (playing ? w.pause : w.play);
    b.setAttribute("aria-label", playing ? w.pause : w.play);
    b.title = playing ? w.pause : w.play;
    b.setAttribute("aria-pressed", playing ? "true" : "false");
  }
  function show() {
    build(index);
    draw();
    var caption = data.captions[lang][index];
    $("caption").textContent = (caption[0] >= 0 ? data.strings[caption[0]] : "") + caption[1];
    var shape = shapeText();
    $("shape").textContent = words().shape.replace("%1", function () { return shape; });
    $("counter").textContent = words().step.replace("%1", index + 1).replace("%2", count);
    lightCode();
    address();
  }
  // The address follows the step; browsers ignore a page that changes it too often (a key held
  // down), so it changes at most every 250 ms, the last step always.
  var addressAt = -1e9, addressTimer = 0;
  function address() {
    clearTimeout(addressTimer);
    var hash = "#step-" + (index + 1), wait = addressAt + 250 - performance.now();
    if (location.hash === hash) return;
    if (wait > 0) { addressTimer = setTimeout(address, wait); return; }
    addressAt = performance.now();
    try { history.replaceState(null, "", hash); } catch (err) { location.replace(hash); }
  }
  function go(i) {
    index = Math.max(0, Math.min(count - 1, i));
    show();
  }
  function stopPlaying() {
    playing = false;
    clearTimeout(timer);
    playButton();
  }
  function tick() {
    if (!playing) return;
    if (index + 1 >= count) { stopPlaying(); return; }
    go(index + 1);
    // Playback stops at the end of each lesson line (the page's list of stops).
    if (stops[index]) { stopPlaying(); return; }
    timer = setTimeout(tick, STEP_MS / Number($("speed").value));
  }
  function togglePlay() {
    if (playing) { stopPlaying(); return; }
    if (index + 1 >= count) go(0);
    playing = true;
    playButton();
    timer = setTimeout(tick, STEP_MS / Number($("speed").value));
  }
  function stepBy(d) { stopPlaying(); go(index + d); }
  function fromHash() {
    var m = /^#step-(\d+)$/.exec(location.hash);
    return m ? Number(m[1]) - 1 : -1;
  }

  $("first").addEventListener("click", function () { stopPlaying(); go(0); });
  $("last").addEventListener("click", function () { stopPlaying(); go(count - 1); });
  $("back").addEventListener("click", function () { stepBy(-1); });
  $("forward").addEventListener("click", function () { stepBy(1); });
  $("play").addEventListener("click", togglePlay);
  $("zoom").addEventListener("click", function () {
    zoom = zoom >= 4 ? 1 : zoom * 2;
    $("zoom").textContent = zoom + "×";
    // Zoomed in, a finger moves the tree about instead of stepping.
    stage.classList.toggle("zoomed", zoom > 1);
    fit();
  });
  $("codeToggle").addEventListener("click", function () { showCode(!codeOpen); });
  $("language").addEventListener("click", function () {
    lang = lang === "zh" ? "en" : "zh";
    showWords();
    show();
  });
  document.addEventListener("keydown", function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    var tag = e.target && e.target.tagName;
    if (tag === "SELECT" && (e.key === "ArrowUp" || e.key === "ArrowDown")) return;
    var keys = {ArrowRight: function () { stepBy(1); }, ArrowDown: function () { stepBy(1); },
                ArrowLeft: function () { stepBy(-1); }, ArrowUp: function () { stepBy(-1); },
                " ": togglePlay, Home: function () { stopPlaying(); go(0); }, End: function () { stopPlaying(); go(count - 1); }};
    var f = keys[e.key];
    if (!f) return;
    e.preventDefault();
    f();
  });
  window.addEventListener("hashchange", function () {
    var i = fromHash();
    if (i >= 0 && i !== index) { stopPlaying(); go(i); }
  });
  window.addEventListener("resize", fit);
  // Touch: a swipe steps, a tap plays or pauses; two fingers are the browser's pinch.
  var touches = 0, startX = 0, startY = 0, startT = 0;
  stage.addEventListener("pointerdown", function (e) {
    if (e.pointerType === "mouse") return;
    ++touches;
    startX = e.clientX; startY = e.clientY; startT = e.timeStamp;
  });
  stage.addEventListener("pointercancel", function () { touches = 0; });
  stage.addEventListener("pointerup", function (e) {
    if (e.pointerType === "mouse") return;
    var many = touches > 1;
    touches = Math.max(0, touches - 1);
    if (many) return;
    var dx = e.clientX - startX, dy = e.clientY - startY;
    if (Math.abs(dx) > 40 && Math.abs(dx) > 1.5 * Math.abs(dy)) { if (zoom === 1) stepBy(dx < 0 ? 1 : -1); }
    else if (Math.abs(dx) < 10 && Math.abs(dy) < 10 && e.timeStamp - startT < 500) togglePlay();
  });

  lang = pickLanguage();
  showWords();
  var start = fromHash();
  go(start >= 0 ? start : 0);
  // When the first step was shown, by the page's clock (for timing the page).
  if (performance.mark) performance.mark("first-step");
  document.body.setAttribute("data-ready", "1");
}());
