#pragma once

// The Charts menu's commands: each asks for its chart's parameters and, on OK, opens a new
// chart window with them.
void OpenGenderMixChart();
void OpenGenderMixDeptLocChart();
void OpenDisabledChart();
void OpenDisabledDeptLocChart();
void OpenEthnicChart();
void OpenEthnicDeptLocChart();
void OpenEthnicMixChart();
void OpenAgeProfileChart();
