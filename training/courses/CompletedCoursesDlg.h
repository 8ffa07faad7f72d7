#pragma once

#include "Dialog.h"

#include <QList>

// The reminder at start-up: scheduled courses whose end date has passed are listed, all
// ticked; OK marks the ticked courses, their scheduled delegate places and their delegates'
// training needs of the course's code completed, in one transaction; a refusal is shown and
// changes nothing.
class CCompletedCoursesDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CCompletedCoursesDlg(QWidget* parent = nullptr);
    ~CCompletedCoursesDlg() override;

    // Runs the dialog when a scheduled course ended before today; otherwise does nothing.
    void ShowIfDue();

    bool OnInitDialog() override;
    void OnOK() override;

    struct Course
    {
        long id = 0;
        QString line; // "dd/mm/yyyy,  description"
    };

private:
    bool LoadDueCourses();
    bool MarkCompleted(const QList<long>& ids);
    QList<Course> m_courses;
};
