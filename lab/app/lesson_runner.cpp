// lab/app/lesson_runner.cpp: lessons run on a session, and a session as a lesson.
#include "lesson_runner.h"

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
    case LessonVerb::Clear: return CommandKind::Clear;
    case LessonVerb::Practice: break;  // several kinds; carried out below
    }
    return CommandKind::Clear;
}

}  // namespace

void RunLesson(Session &session, const Lesson &lesson) {
    for (const LessonLine &line : lesson.lines) {
        switch (line.verb) {
        case LessonVerb::Insert:
        case LessonVerb::Delete:
        case LessonVerb::Find:
            for (int32_t key : line.keys)
                session.run(Command{KindOf(line.verb), key}, line.say, line.line);
            break;
        case LessonVerb::Random: {
            std::vector<int32_t> present;
            for (const ShapeNode &node : session.tree().shape().nodes)
                present.push_back(node.key);
            for (int32_t key : RandomKeys(line.count, line.seed, line.range, present))
                session.run(Command{CommandKind::Insert, key}, line.say, line.line);
            break;
        }
        case LessonVerb::Clear:
            session.run(Command{CommandKind::Clear, 0}, line.say, line.line);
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
    Lesson lesson;
    lesson.title = title;
    for (const char *lang : {"en", "zh"}) {
        auto it = titles.find(lang);
        if (it != titles.end())
            lesson.titles[lang] = it->second;
    }
    for (size_t i = 0; i < session.position() && i < session.size(); i++) {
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

}  // namespace lab
