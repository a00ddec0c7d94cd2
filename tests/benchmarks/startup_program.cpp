// The program's own start-up, as main() does it, reporting its first paint.
#include "firstpaint.h"
#include "platform/qtruntime.h"
#include "window/appinfo.h"
#include "window/form1.h"
#include "window/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    window::setUpApplication();
    platform::QtRuntime runtime(window::ApplicationTitle);
    window::Form1 form(runtime);
    runtime.setOwner(&form);
    FirstPaint watch(&form);
    form.show();
    return QApplication::exec();
}
