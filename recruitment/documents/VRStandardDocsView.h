#pragma once

#include "StandardDocsBase.h"

// "Recruitment Standard Documents": the letter templates of recruitment's mail merge; a
// document someone holds open is opened, copied or deleted only after a warning.
class CVRStandardDocsView : public CStandardDocsBase
{
    Q_OBJECT
public:
    explicit CVRStandardDocsView(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 468,
        kHelpContext = 131540,
    };

    // Rewrites "VRMerge.txt", which a template being edited takes its merge fields from.
    void OnInitialUpdate() override;

protected:
    bool AskName(QString* name, QString* group) override;
    bool GoOnInUse(const QString& doing, const QString& holder) override;
};
