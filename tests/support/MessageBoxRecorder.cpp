#include "MessageBoxRecorder.h"

#include "MessageBox.h"

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer(answer)
{
    SetMessageBoxHook([this](const QString& text, unsigned) {
        messages << text;
        return this->answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxHook({});
}
