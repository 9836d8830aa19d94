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

Lesson LessonOf(const Session &session, const std::string &title, const Captions &titles) {
    Lesson lesson = LessonLinesOf(session, 0);
    lesson.title = title;
    for (const char *lang : {"en", "zh"}) {
        auto it = titles.find(lang);
        if (it != titles.end())
            lesson.titles[lang] = it->second;
    }
    return lesson;
}

Lesson LessonLinesOf(const Session &session, size_t first) {
    Lesson lesson;
    for (size_t i = first; i < session.position() && i < session.size(); i++) {
        const Command &command = session.command(i);
        const Captions &say = session.captions(i);
        const LessonVerb verb = VerbOf(command.kind);
        if (verb != LessonVerb::Clear && !lesson.lines.empty()) {
            LessonLine &last = lesson.lines.back();
            if (last.verb == verb && last.say == say) {
                last.keys.push_back(command.key);
                continue;
            }
        }
        LessonLine line;
        line.verb = verb;
        if (verb != LessonVerb::Clear)
            line.keys.push_back(command.key);
        line.say = say;
        lesson.lines.push_back(std::move(line));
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
                         std::string_view opened) {
    if (opened.empty())
        return WriteLesson(LessonOf(session, title, titles));
    const LessonParse parse = ParseLesson(opened);
    if (!parse.ok())
        return WriteLesson(LessonOf(session, title, titles));
    // What the file gives, run again on a tree of its own: no pictures, only the library's work.
    Session fresh;
    RunLesson(fresh, parse.lesson);
    const KeptLesson kept = KeepLessonText(opened, OperationsOf(fresh), OperationsOf(session));
    std::string text = kept.text;
    for (char c : WriteLessonLines(LessonLinesOf(session, kept.operations))) {
        if (c == '\n')
            text += kept.lineEnd;  // the lines added end as the file's own do
        else
            text += c;
    }
    return text;
}

}  // namespace lab
