#pragma once

#include "VRProposedAction.h"

#include <QList>
#include <QString>

class QWidget;

// Steps that answering and editing applicant actions take wherever they are listed.

// When a follow-on rejects the applicant, the Rejection Reason dialog asks for the reason
// first. False when it is cancelled: the whole response is given up.
bool AskRejectionReason(QWidget* parent, const QList<CVRProposedAction>& followOns, QString& reason);

// The action's narratives in their dialog; OK writes them back.
void EditActionNarrative(QWidget* parent, long actionId);
