#include "CourseActionList.h"

#include "FlagCodeList.h"

CCourseActionList::CCourseActionList(QWidget* parent)
    : CCodeList(
          MakeFlagCodeListSpec({QStringLiteral("ValidCourseAction"),
                                QStringLiteral("CourseAction"),
                                QStringLiteral("Course Action               ,In Use,"),
                                CCodeMaintPage::Layout(142, 153, 50),
                                261,
                                {QStringLiteral("DiariedCourse_CourseAction WHERE CourseAction = '%1'")},
                                262,
                                263}),
          parent)
{
}
