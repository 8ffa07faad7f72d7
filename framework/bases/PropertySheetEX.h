#pragma once

#include "PropertySheet.h"

// A property sheet that can sit inside a form view (created modeless with a parent) as well
// as run on its own. Embedded, it lets the view keep its keys: F1 asks for the view's help,
// and Ctrl with a letter reaches the view's accelerators instead of the page's edit, except
// the clipboard and undo keys (C, V, X, Z), Tab and the paging and arrow keys.
class CPropertySheetEX : public CPropertySheet
{
public:
    CPropertySheetEX(int captionId, QWidget* parent = nullptr, int selectPage = 0);
    CPropertySheetEX(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);

    static constexpr int ID_HELP = 57670;

    bool OnInitDialog() override;
    // Help on the page on show.
    void OnHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isEmbedded() const;
};
