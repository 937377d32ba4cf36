#pragma once
#include <QString>

// One door for every message box of the program. Layers below the widgets
// (the spreadsheet session) and the windows all speak through it; the widget
// layer installs the real boxes, tests install a scripted fake.
namespace msg {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
// Answers, as the button pressed.
enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct Box {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The answer Enter gives; 0 leaves the first button the default.
    int defaultAnswer = 0;
    // Shown on request under the text (the server's own words of an error).
    QString details = {};
};

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual int show(const Box& box) = 0;
};

// The presenter in force; never null (a silent one answers Ok/Yes until the
// widget layer installs the real one).
Presenter& presenter();
// Installs p (not owned) and returns the previous one; nullptr restores the silent one.
Presenter* install(Presenter* p);

int show(const Box& box);
// Error box with an OK button, title "Ошибка" unless given; details (the
// server's own words, say) are shown on request.
void error(const QString& text, const QString& title = QStringLiteral("Ошибка"), const QString& details = {});
void info(const QString& text, const QString& title);
// Question with Yes/No; true for Yes.
bool ask(const QString& text, const QString& title);
// A question before something is deleted: Yes/No with "No" the default
// answer, so that Enter deletes nothing; true for Yes.
bool askDelete(const QString& text, const QString& title);

} // namespace msg
