#pragma once

#include "StandardDocsBase.h"

// "Standard Documents": the personnel department's templates, each in a document group; a
// document someone holds open is not opened, copied or deleted.
class CStandardDocsView : public CStandardDocsBase
{
    Q_OBJECT
public:
    explicit CStandardDocsView(QWidget* parent = nullptr);
    // Templates are edited against the employee merge fields: the placeholder data file is
    // written whenever the window opens.
    void OnInitialUpdate() override;

    enum : int
    {
        IDD = 315,
        kHelpContext = 131387,
    };

protected:
    bool AskName(QString* name, QString* group) override;
    bool GoOnInUse(const QString& doing, const QString& holder) override;
};
