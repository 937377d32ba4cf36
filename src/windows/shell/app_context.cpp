#include "windows/shell/app_context.h"

#include "platform/modal.h"

#include <QIcon>
#include "windows/shell/all_windows.h"

AppContext& app()
{
    static AppContext ctx;
    return ctx;
}

bool createApplication(const QString& arg1, const QString& arg2)
{
    AppContext& a = app();
    a.arg1 = arg1;
    a.arg2 = arg2;
    a.created.clear();
    a.form1 = new TForm1();
    if (!a.form1->connected()) {
        delete a.form1;
        a.form1 = nullptr;
        return false;
    }
    a.form2 = new TForm2();
    a.created << QStringLiteral("TForm2");
    a.form3 = new TForm3();
    a.created << QStringLiteral("TForm3");
    a.form4 = new TForm4();
    a.created << QStringLiteral("TForm4");
    a.form5 = new TForm5();
    a.created << QStringLiteral("TForm5");
    a.form7 = new TForm7();
    a.created << QStringLiteral("TForm7");
    a.form8 = new TForm8();
    a.created << QStringLiteral("TForm8");
    a.form9 = new TForm9();
    a.created << QStringLiteral("TForm9");
    a.form10 = new TForm10();
    a.created << QStringLiteral("TForm10");
    a.form11 = new TForm11();
    a.created << QStringLiteral("TForm11");
    a.form18 = new TForm18();
    a.created << QStringLiteral("TForm18");
    a.form19 = new TForm19();
    a.created << QStringLiteral("TForm19");
    a.form21 = new TForm21();
    a.created << QStringLiteral("TForm21");
    a.form15 = new TForm15();
    a.created << QStringLiteral("TForm15");
    a.form16 = new TForm16();
    a.created << QStringLiteral("TForm16");
    a.form17 = new TForm17();
    a.created << QStringLiteral("TForm17");
    a.form20 = new TForm20();
    a.created << QStringLiteral("TForm20");
    a.form22 = new TForm22();
    a.created << QStringLiteral("TForm22");
    a.form24 = new TForm24();
    a.created << QStringLiteral("TForm24");
    a.form25 = new TForm25();
    a.created << QStringLiteral("TForm25");
    a.form26 = new TForm26();
    a.created << QStringLiteral("TForm26");
    a.form27 = new TForm27();
    a.created << QStringLiteral("TForm27");
    a.form29 = new TForm29();
    a.created << QStringLiteral("TForm29");
    a.form31 = new TForm31();
    a.created << QStringLiteral("TForm31");
    a.form30 = new TForm30();
    a.created << QStringLiteral("TForm30");
    a.form132 = new TForm132();
    a.created << QStringLiteral("TForm132");
    a.form33 = new TForm33();
    a.created << QStringLiteral("TForm33");
    a.form134 = new TForm134();
    a.created << QStringLiteral("TForm134");
    // The windows that carry the application icon in their title bar.
    const QIcon icon = applicationIcon();
    for (QWidget* w : std::initializer_list<QWidget*> {a.form24, a.form25, a.form26, a.form29, a.form27, a.form30, a.form31})
        w->setWindowIcon(icon);
    return true;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const char* name : {":/Icon_1_16", ":/Icon_1_32", ":/Icon_1_48", ":/Icon_1"})
        icon.addFile(QLatin1String(name));
    return icon;
}

template <typename T>
static void drop(T*& p)
{
    delete p;
    p = nullptr;
}

void destroyApplication()
{
    AppContext& a = app();
    drop(a.form134);
    drop(a.form33);
    drop(a.form132);
    drop(a.form30);
    drop(a.form31);
    drop(a.form29);
    drop(a.form27);
    drop(a.form26);
    drop(a.form25);
    drop(a.form24);
    drop(a.form22);
    drop(a.form20);
    drop(a.form17);
    drop(a.form16);
    drop(a.form15);
    drop(a.form21);
    drop(a.form19);
    drop(a.form18);
    drop(a.form11);
    drop(a.form10);
    drop(a.form9);
    drop(a.form8);
    drop(a.form7);
    drop(a.form5);
    drop(a.form4);
    drop(a.form3);
    drop(a.form2);
    drop(a.form23);
    drop(a.form1);
    drop(a.dm);
}
