#pragma once

#include "Control.h"
#include "ControlFactory.h"
#include "DataExchange.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"

#include <QWidget>
#include <functional>
#include <memory>

// A window holding template controls by id, as a dialog or page holds them, with the
// message-box hook recording what the exchange shows and answering as scripted.
struct ExchangeHost : MessageBoxRecorder
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    ExchangeHost() { window->resize(400, 300); }

    template <class T = QWidget> T* add(const char* kind, int id)
    {
        QWidget* control = CreateControl(QString::fromLatin1(kind), window.get());
        SetControlId(control, id);
        return qobject_cast<T*>(control);
    }

    template <class T> T* adopt(T* control, int id)
    {
        SetControlId(control, id);
        return control;
    }

    // Runs one exchange; false when it failed.
    bool exchange(bool save, const std::function<void(CDataExchange*)>& body)
    {
        CDataExchange dx(window.get(), save);
        try {
            body(&dx);
        } catch (const CUserException&) {
            return false;
        }
        return true;
    }
};
