#pragma once

// Gives the employee records' Leaver page its way to a leaver's open-ended absence.
void InstallLeaverAbsenceHooks();
