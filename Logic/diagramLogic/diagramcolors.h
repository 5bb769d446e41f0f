// Colours for what a diagram row does not store: pale group backgrounds, the text colour and
// the comment background.
#pragma once

#include <QtGui/QColor>

namespace Logic
{

// The n-th call of a run always gives the same colour: a generator of its own, seeded afresh
// each call, so no other user of the C runtime's generator is disturbed.
QColor& MakeRandomGroupColor(QColor& color);
QColor& MakeDefaultTextColor(QColor& color);
QColor& MakeDefaultCommentBackgroundColor(QColor& color);

} // namespace Logic
