// lab/app/lesson_runner.cpp: lessons run on a session, and a session as a lesson.
#include "lesson_runner.h"

#include <algorithm>
#include "../model/practice.h"

namespace lab {

namespace {

LessonVerb VerbOf(CommandKind kind) {
    switch (kind) {
    case CommandKind::Insert: return LessonVerb::Insert;
    case CommandKind::Delete: return LessonVerb::Delete;
    case CommandKind::Find: return LessonVerb::Find;
    case CommandKind::Clear: return LessonVerb::Clear;
    }
    return LessonVerb::Clear;
}

CommandKind KindOf(LessonVerb verb) {
    switch (verb) {
    case LessonVerb::Insert: return CommandKind::Insert;
    case LessonVerb::Delete: return CommandKind::Delete;
    case LessonVerb::Find: return CommandKind::Find;
    case LessonVerb::Random: return CommandKind::Insert;
    case LessonVerb::Clear:
    case LessonVerb::Traverse:
    case LessonVerb::Pause:
    case LessonVerb::StopAtRotations: return CommandKind::Clear;
    case LessonVerb::Practice: break;  // several kinds; carried out below
    }
    return CommandKind::Clear;
}

// The same operation of a playback: the same entry, or the same traversal after the same entries.
bool SameItem(const PlayItem &a, const PlayItem &b) {
    return a.traversal == b.traversal && a.entry == b.entry && (!a.traversal || a.order == b.order);
}

}  // namespace

void RunLesson(Session &session, const Lesson &lesson, LessonPlayback *playback) {
    LessonPlayback ignored;
    LessonPlayback &play = playback ? *playback : ignored;
    bool atRotations = false;
    auto run = [&](const Command &command, const LessonLine &line) {
        session.run(command, line.say, line.line);
        play.addEntry(session.position() - 1, line.line, atRotations);
    };
    for (const LessonLine &line : lesson.lines) {
        switch (line.verb) {
        case LessonVerb::Insert:
        case LessonVerb::Delete:
        case LessonVerb::Find: {
            auto pause = line.pauses.begin();
            for (size_t k = 0; k < line.keys.size(); k++) {
                for (; pause != line.pauses.end() && *pause <= k; ++pause)
                    play.pauseHere();
                run(Command{KindOf(line.verb), line.keys[k]}, line);
            }
            if (pause != line.pauses.end())
                play.pauseHere();
            break;
        }
        case LessonVerb::Random: {
            std::vector<int32_t> present;
            for (const ShapeNode &node : session.tree().shape().nodes)
                present.push_back(node.key);
            for (int32_t key : RandomKeys(line.count, line.seed, line.range, present))
                run(Command{CommandKind::Insert, key}, line);
            break;
        }
        case LessonVerb::Clear:
            run(Command{CommandKind::Clear, 0}, line);
            break;
        case LessonVerb::Traverse:
            play.addTraversal(session.position(), line, atRotations);
            break;
        case LessonVerb::Pause:
            play.pauseHere();
            break;
        case LessonVerb::StopAtRotations:
            atRotations = line.on;
            break;
        case LessonVerb::Practice:
            // Each exercise's tree from the empty one, then its operation with the captions.
            for (const Exercise &e : GenerateSession(TreeKind(line.treeKind), kLessonPracticeSize,
                                                     CaseFilter::AnyRotation, line.seed, int32_t(line.count))) {
                session.run(Command{CommandKind::Clear, 0}, {}, line.line);
                for (int32_t key : e.keys) session.run(Command{CommandKind::Insert, key}, {}, line.line);
                session.run(Command{e.op == ExerciseOp::Insert ? CommandKind::Insert : CommandKind::Delete, e.key},
                            line.say, line.line);
            }
            break;
        }
    }
}

Lesson LessonOf(const Session &session, const std::string &title, const Captions &titles,
                const LessonPlayback *playback) {
    Lesson lesson = LessonLinesOf(session, 0, playback);
    lesson.title = title;
    for (const char *lang : {"en", "zh"}) {
        auto it = titles.find(lang);
        if (it != titles.end())
            lesson.titles[lang] = it->second;
    }
    return lesson;
}

Lesson LessonLinesOf(const Session &session, size_t first, const LessonPlayback *playback,
                     const LessonPlayback *written) {
    Lesson lesson;
    const size_t end = std::min(session.position(), session.size());
    // The history follows the lesson as far as its entries came from the lesson's lines.
    size_t follows = 0;
    if (playback)
        while (follows < end && session.lessonLine(follows) != 0)
            follows++;
    static const std::vector<PlayItem> none;
    const std::vector<PlayItem> &items = playback ? playback->items : none;
    // The items written already: those that the text before plays as the lesson does.
    size_t next = 0;  // the next item to write
    if (written)
        while (next < written->items.size() && next < items.size() && SameItem(written->items[next], items[next]))
            next++;
    const PlayItem *before = next > 0 ? &written->items[next - 1] : nullptr;
    bool atRotations = written && !written->items.empty() && written->items.back().marks.atRotations;
    auto add = [&lesson](LessonLine line) { lesson.lines.push_back(std::move(line)); };
    auto pause = [&add] {
        LessonLine line;
        line.verb = LessonVerb::Pause;
        add(std::move(line));
    };
    auto stops = [&](bool on) {
        if (on == atRotations)
            return;
        LessonLine line;
        line.verb = LessonVerb::StopAtRotations;
        line.on = atRotations = on;
        add(std::move(line));
    };
    // A pause after the last item written, lost with the lines after it.
    if (next > 0 && items[next - 1].marks.pause && !before->marks.pause)
        pause();
    int lastLine = -1;  // the lesson line of the last entry written, -1: none or not mergeable
    for (size_t i = first;; i++) {
        // The items before entry i: the lesson's traversals of the tree after the entries before it.
        for (; next < items.size() && (items[next].traversal ? items[next].entry <= i : items[next].entry < i); next++) {
            const PlayItem &item = items[next];
            if (!item.traversal || item.entry < first || item.entry > follows)
                continue;
            stops(item.marks.atRotations);
            LessonLine line;
            line.verb = LessonVerb::Traverse;
            line.order = item.order;
            line.say = item.say;
            add(std::move(line));
            lastLine = -1;
            if (item.marks.pause)
                pause();
        }
        if (i >= end)
            break;
        const PlayItem *item = nullptr;
        if (i < follows && next < items.size() && !items[next].traversal && items[next].entry == i)
            item = &items[next++];
        stops(item && item->marks.atRotations);
        const Command &command = session.command(i);
        const Captions &say = session.captions(i);
        const LessonVerb verb = VerbOf(command.kind);
        // With a lesson's playback, its lines stay apart: each ends where playback stops.
        const int from = playback ? session.lessonLine(i) : 0;
        const bool merge = verb != LessonVerb::Clear && !lesson.lines.empty() && lastLine == from &&
                           lesson.lines.back().verb == verb && lesson.lines.back().say == say;
        if (merge) {
            lesson.lines.back().keys.push_back(command.key);
        } else {
            LessonLine line;
            line.verb = verb;
            if (verb != LessonVerb::Clear)
                line.keys.push_back(command.key);
            line.say = say;
            add(std::move(line));
        }
        lastLine = from;
        if (item && item->marks.pause) {
            LessonLine &last = lesson.lines.back();
            if (last.verb == LessonVerb::Clear) {
                pause();
                lastLine = -1;
            } else {
                last.pauses.push_back(uint32_t(last.keys.size()));
            }
        }
    }
    return lesson;
}

std::vector<LessonOperation> OperationsOf(const Session &session) {
    std::vector<LessonOperation> operations;
    const size_t end = std::min(session.position(), session.size());
    operations.reserve(end);
    for (size_t i = 0; i < end; i++)
        operations.push_back({session.command(i), session.captions(i), session.lessonLine(i)});
    return operations;
}

std::string LessonTextOf(const Session &session, const std::string &title, const Captions &titles,
                         std::string_view opened, const LessonPlayback *playback) {
    if (opened.empty())
        return WriteLesson(LessonOf(session, title, titles, playback));
    const LessonParse parse = ParseLesson(opened);
    if (!parse.ok())
        return WriteLesson(LessonOf(session, title, titles, playback));
    // What the file gives, run again on a tree of its own: no pictures, only the library's work.
    Session fresh;
    RunLesson(fresh, parse.lesson);
    const KeptLesson kept = KeepLessonText(opened, OperationsOf(fresh), OperationsOf(session));
    std::string text = kept.text;
    // What the kept text plays already: the lesson's items after it are written with the lines.
    LessonPlayback written;
    const LessonParse keptParse = ParseLesson(kept.text);
    if (keptParse.ok()) {
        Session again;
        RunLesson(again, keptParse.lesson, &written);
    }
    auto append = [&text, &kept](const std::string &lines) {
        for (char c : lines) {
            if (c == '\n')
                text += kept.lineEnd;  // the lines added end as the file's own do
            else
                text += c;
        }
    };
    append(WriteLessonLines(LessonLinesOf(session, kept.operations, playback, &written)));
    // The file's code line, should it stand among the lines not kept.
    if (parse.lesson.code != LessonCode::Unset && keptParse.lesson.code != parse.lesson.code) {
        Lesson code;
        code.code = parse.lesson.code;
        const std::string heading = WriteLesson(code);
        const size_t at = heading.find("code ");
        append(heading.substr(at, heading.find('\n', at) + 1 - at));
    }
    return text;
}

}  // namespace lab
