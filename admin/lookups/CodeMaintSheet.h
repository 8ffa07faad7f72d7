#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"

#include <QString>
#include <functional>

// The one page of a code-and-flag record: the code, and In Use (ticked for a new code). A
// saved code cannot change: the page makes it read-only once loaded. A code that is picked
// rather than typed (a budget holder) sits in a read-only edit filled by the pick button.
class CCodeMaintPage : public CMaintPage
{
public:
    struct Layout
    {
        Layout(int templateId, int codeId, int maxChars, QString emptyMessage = QString())
            : templateId(templateId), codeId(codeId), maxChars(maxChars),
              emptyMessage(std::move(emptyMessage))
        {
        }
        // The code picked by the button from pick; it may hold an apostrophe.
        Layout& Picked(int buttonId, std::function<QString()> picker)
        {
            pickId = buttonId;
            pick = std::move(picker);
            allowApostrophe = true;
            return *this;
        }

        int templateId = 0;
        int codeId = 0;
        int maxChars = 50;
        QString emptyMessage;          // empty: an empty code is the database's to refuse
        int pickId = 0;                // the button that picks the code; 0 when it is typed
        std::function<QString()> pick; // the picked code; empty when nothing was picked
        // A picked code is a person's name, which may hold an apostrophe; a typed code may not.
        bool allowApostrophe = false;
        // Why a typed code may not be saved (empty when it may); shown with the exclamation
        // icon, the code keeping the focus.
        std::function<QString(const QString& code)> refuse;
    };

    explicit CCodeMaintPage(Layout layout, QWidget* parent = nullptr);

    QString m_strCode;
    bool m_bInUse = true;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;
    void OnRecordLoaded() override;

private:
    void OnPick();
    Layout m_layout;
};

// The sheet of a code-and-flag record with its one page.
class CCodeMaintSheet : public CMaintSheet
{
public:
    CCodeMaintSheet(int captionId, const CCodeMaintPage::Layout& page);

    // The add and update routine of the lists.
    static bool Run(int captionId, const CCodeMaintPage::Layout& page, CBaseSet* set, const QString& mode);

private:
    CCodeMaintPage m_page;
};
