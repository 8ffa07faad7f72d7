#pragma once

#include <functional>

// How the applicant window reaches the employee record window, which lives above the
// recruitment: the employee records install both at start. Each opens a New Employee
// window, blank or filled from the applicant whose id is the pending number.
struct ApplicantConversion
{
    std::function<void()> newEmployee;
    std::function<void()> newEmployeeFromApplicant;
};
void SetApplicantConversion(ApplicantConversion conversion);
const ApplicantConversion& GetApplicantConversion();
