#pragma once

#include "VRApplicantAction.h"
#include "VRProposedAction.h"

#include <QList>
#include <QString>

class QWidget;

// Steps that answering and editing applicant actions take wherever they are listed.

// When a follow-on rejects the applicant, the Rejection Reason dialog asks for the reason
// first. False when it is cancelled: the whole response is given up.
bool AskRejectionReason(QWidget* parent, const QList<CVRProposedAction>& followOns, QString& reason);

// After the response dialog and before any question that follows it: what the response's save
// would refuse as the actions (each as the window read it, its id and applicant) and their
// vacancies are stored now is shown, and false given, so that nobody is asked for what is
// then refused. The save asks it all again under its holds.
bool ResponseMayBeStored(const QList<CVRApplicantAction>& read, const QList<CVRProposedAction>& followOns);

// The narratives of the action the window read (its id and applicant) in their dialog; OK
// writes them back under the applicant's hold. False, the refusal shown, when another user
// deleted the action or changed its narratives meanwhile: the window reads its list again.
bool EditActionNarrative(QWidget* parent, const CVRApplicantAction& read);
