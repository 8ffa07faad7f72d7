#pragma once

#include <QStringList>

// Answers every message box while it lives, instead of the real box, and keeps the texts
// shown, their type flags and titles, in order. The answer can be changed between boxes.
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
};
