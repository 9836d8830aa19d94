// lab/app/detour_bar.cpp: the bar over the tree shown while on a detour from a lesson.
#include "detour_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace lab {

DetourBar::DetourBar(QAction *backToLesson, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("awayBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    auto *back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backToLessonButton"));
    back->setDefaultAction(backToLesson);
    back->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(label_);
    row->addWidget(back);
    row->addStretch(1);
    hide();
}

void DetourBar::retranslate() { label_->setText(tr("A detour: the lesson is kept whole.")); }

}  // namespace lab
