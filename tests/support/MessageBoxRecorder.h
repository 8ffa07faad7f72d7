#pragma once

#include <QStringList>

// Answers every message box while it lives, instead of the real box, and keeps the texts
// shown, their type flags and titles, in order. The answer can be changed between boxes,
// or queued for a run of boxes.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = 1 /* IDOK */);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    QStringList messages;
    QList<unsigned> flags;
    QStringList titles;
    int answer;
    // Answers for the next boxes in turn, before falling back to answer.
    QList<int> answers;
};
