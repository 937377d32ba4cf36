#pragma once
#include <QIcon>
#include <QString>
#include <QStringList>

class TForm1;
class TDataModule6;
class TForm23;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm18;
class TForm19;
class TForm21;
class TForm15;
class TForm16;
class TForm17;
class TForm20;
class TForm22;
class TForm24;
class TForm25;
class TForm26;
class TForm27;
class TForm29;
class TForm31;
class TForm30;
class TForm132;
class TForm33;
class TForm134;

// The windows and the data module of the run, each created once at start.
struct AppContext {
    TForm1* form1 = nullptr;
    TDataModule6* dm = nullptr;
    TForm23* form23 = nullptr;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
    TForm7* form7 = nullptr;
    TForm8* form8 = nullptr;
    TForm9* form9 = nullptr;
    TForm10* form10 = nullptr;
    TForm11* form11 = nullptr;
    TForm18* form18 = nullptr;
    TForm19* form19 = nullptr;
    TForm21* form21 = nullptr;
    TForm15* form15 = nullptr;
    TForm16* form16 = nullptr;
    TForm17* form17 = nullptr;
    TForm20* form20 = nullptr;
    TForm22* form22 = nullptr;
    TForm24* form24 = nullptr;
    TForm25* form25 = nullptr;
    TForm26* form26 = nullptr;
    TForm27* form27 = nullptr;
    TForm29* form29 = nullptr;
    TForm31* form31 = nullptr;
    TForm30* form30 = nullptr;
    TForm132* form132 = nullptr;
    TForm33* form33 = nullptr;
    TForm134* form134 = nullptr;

    // Class names in the order they were created (the data module and the
    // login window come while the main window is being made).
    QStringList created;

    // Command-line arguments 1 and 2 (database, server).
    QString arg1;
    QString arg2;
};

AppContext& app();

// Start-up: the main window (which creates the data module, connects and
// creates the login window), then every other window in its order.
// Returns false when the program is to end at once (no connection).
bool createApplication(const QString& arg1, const QString& arg2);
// The program's icon "Icon_1" from its resources, in every size it has.
QIcon applicationIcon();
// Destroys every window and the data module (tests start afresh with it).
void destroyApplication();
