#include "MessageBoxRecorder.h"

#include "MessageBox.h"

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer(answer)
{
    SetMessageBoxHook([this](const QString& text, unsigned type) {
        messages << text;
        flags << type;
        titles << MessageBoxTitle();
        return answers.isEmpty() ? this->answer : answers.takeFirst();
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxHook({});
}
