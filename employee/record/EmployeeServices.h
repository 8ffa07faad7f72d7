#pragma once

// Installs what the employee records give the layers below them (the active employee
// record's services of the framework) and the pages they build themselves. The program
// calls it once at start; calling it again changes nothing.
void InstallEmployeeServices();
