/*
 * Default page hooks that do nothing, except that TransferRecord answers false, which refuses a
 * save.
 */
#include "MaintPage.h"

CMaintPage::CMaintPage(int templateId, QWidget* parent) : CPropertyPage(templateId, parent) {}

void CMaintPage::OnRecordSaved() {}

bool CMaintPage::TransferRecord(bool, CBaseSet*)
{
    return false;
}

void CMaintPage::OnRecordLoaded() {}

void CMaintPage::InitPage() {}
