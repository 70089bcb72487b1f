/*
 * Starts the INI-file demo: it picks the window system before QApplication exists, registers the
 * classes, and shows the form.
 */
#include "demo/forminifile.h"

#include "runtime/reportclasses.h"

#include "classlib/controls/application.h"
#include "classlib/controls/windowsystem.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    classlib::ChooseWindowSystem();
    QApplication app(argc, argv);
    runtime::RegisterReportClasses();
    demo::RegisterFormINIFile();
    std::unique_ptr<demo::TFormINIFile> form;
    classlib::CallGuarded(nullptr, [&] { form = std::make_unique<demo::TFormINIFile>(nullptr); });
    // If the guarded construction does not complete, form stays null and the program exits with 1.
    if (!form)
        return 1;
    form->Show();
    return app.exec();
}
