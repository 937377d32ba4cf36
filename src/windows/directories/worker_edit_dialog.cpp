/*
 * A fixed-size dialog for entering a worker's name and department, used by the workers list both
 * to add and to change a worker. The list window sets Tag, the name, WorkerId and
 * StoredDepartment, calls ReopenLookups and then shows the dialog. showEvent then runs onShown,
 * which presets the department list silently and records what was shown. Presets run with signals
 * blocked, so they leave m_departmentChosen false; only a later choice by the user or by a program
 * marks the department as changed. Saving builds an insert or an update on cmd_person from those
 * records, and the dialog closes only when a row was written.
 */
#include "windows/directories/worker_edit_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "windows/directories/shared_rows.h"
#include "domain/statements/workers_sql.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

// All four database objects share the one connection of the shared queries.
WorkerEditDialog::WorkerEditDialog(QWidget* parent)
    : QDialog(parent), department(&app().sharedQueries->ADO_DB), staffpos(&app().sharedQueries->ADO_DB), roles(&app().sharedQueries->ADO_DB),
      cmd_person(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Работники"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(433, 215);

    department.setObjectName(QStringLiteral("department"));
    staffpos.setObjectName(QStringLiteral("staffpos"));
    roles.setObjectName(QStringLiteral("roles"));
    department.setSql(sql::workers::kDepartments);
    staffpos.setSql(sql::workers::kStaffpos);
    roles.setSql(sql::workers::kRoles);

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о работнике"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 6, 417, 161);

    auto label = [this](const QString& name, const QString& text, int y) {
        auto* l = new QLabel(text, GroupBox1);
        l->setObjectName(name);
        l->setGeometry(12, y, 100, 24);
        return l;
    };
    auto list = [this](const QString& name, int y) {
        auto* c = new QComboBox(GroupBox1);
        c->setObjectName(name);
        c->setGeometry(116, y, 289, 24);
        c->setMaxVisibleItems(10);
        // Only the wheel handling of the dialog moves a list, and only the focused one.
        c->setFocusPolicy(Qt::StrongFocus);
        // The dialog filters the list's events itself, so a wheel turn over the list reaches
        // eventFilter before the list sees it.
        c->installEventFilter(this);
        return c;
    };

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("ФИО"), 24);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(116, 24, 289, 24);
    Edit1->setMaxLength(254);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Подразделение"), 58);
    LCB_department = list(QStringLiteral("LCB_department"), 58);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Должность"), 92);
    LCB_staffpos = list(QStringLiteral("LCB_staffpos"), 92);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Роль"), 126);
    LCB_roles = list(QStringLiteral("LCB_roles"), 126);

    Button1 = new QPushButton(QStringLiteral("&Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(224, 177, 97, 29);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(328, 177, 97, 29);

    // Filtering the dialog's own events sends a wheel turn over its empty area to the focused list
    // as well.
    installEventFilter(this);
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    // Any choice made while the dialog is up counts, by mouse, keys, wheel or
    // a program; the presets of ReopenLookups and onShown are made silently.
    platform::connectGuarded(LCB_department, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_departmentChosen = true;
        // The key is kept rather than the row, so the next Add finds the department again after
        // the lookups are reloaded; an index of -1 (no entry) forgets it.
        m_lastDepartmentKey = index >= 0 ? LCB_department->itemData(index) : QVariant();
    });
}

void WorkerEditDialog::fillList(QComboBox* box, db::Query& table)
{
    // The chosen id is read before the table is reopened. For example, id 7 that now sits at row 3
    // after the reload becomes index 3 again, while an id no longer present gives -1 and an empty
    // box.
    const QVariant key = box->currentData();
    table.close();
    table.open();
    // Refilling would otherwise fire currentIndexChanged and mark the department as chosen by the
    // user.
    const QSignalBlocker block(box);
    box->clear();
    for (int row = 0; row < table.recordCount(); ++row)
        box->addItem(table.value(row, QStringLiteral("s_caption")).toString(),
                     table.value(row, QStringLiteral("id")).toLongLong());
    box->setCurrentIndex(key.isValid() ? box->findData(key) : -1);
}

void WorkerEditDialog::ReopenLookups()
{
    fillList(LCB_staffpos, staffpos);
    fillList(LCB_roles, roles);
    fillList(LCB_department, department);
}

void WorkerEditDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onShown();
}

void WorkerEditDialog::onShown()
{
    // Adding offers the department chosen last; changing shows the worker's
    // own one, or none when his text is not a department of the list.
    const QSignalBlocker block(LCB_department);
    if (Tag == EditMode::Add)
        LCB_department->setCurrentIndex(m_lastDepartmentKey.isValid() ? LCB_department->findData(m_lastDepartmentKey) : -1);
    else
        LCB_department->setCurrentIndex(StoredDepartment.isEmpty() ? -1 : LCB_department->findText(StoredDepartment, Qt::MatchExactly));
    // Cleared after the preset, so saving sees only later changes.
    m_departmentChosen = false;
    // In Add mode the list cleared the box beforehand, so any name typed differs from this empty
    // value and is written.
    m_shownFio = Edit1->text().trimmed();
    Edit1->setFocus();
}

void WorkerEditDialog::onSaveClicked()
{
    const QString fio = Edit1->text().trimmed();
    if (fio.isEmpty()) {
        msg::error(QStringLiteral("ФИО нужно заполнить!"));
        return;
    }
    // With no entry selected, the department is written as an empty string, not as null.
    const QString dep = LCB_department->currentIndex() >= 0 ? LCB_department->currentText() : QStringLiteral("");
    if (Tag == EditMode::Add) {
        cmd_person.setSql(sql::workers::kInsert);
        cmd_person.setParam(QStringLiteral("s_staffpos_hl"), dep);
        cmd_person.setParam(QStringLiteral("fio"), fio);
    } else {
        // Only what the user changed; a list left alone keeps the stored text.
        cmd_person.setSql(sql::workers::kUpdate);
        cmd_person.setParam(QStringLiteral("s_staffpos_hl"), m_departmentChosen ? QVariant(dep) : QVariant());
        // Both names are compared after trimming: a typed "Иванов " against a shown "Иванов"
        // counts as unchanged and passes null.
        cmd_person.setParam(QStringLiteral("fio"), fio != m_shownFio ? QVariant(fio) : QVariant());
        cmd_person.setParam(QStringLiteral("id"), WorkerId);
    }
    // execute returns the number of changed rows; zero means the worker was deleted meanwhile, so
    // the dialog stays open instead of accepting.
    if (shared_rows::gone(cmd_person.execute())) {
        // The list is read again when the dialog closes; the name stays
        // in the box to be copied.
        app().sharedQueries->Workers.requery();
        return;
    }
    accept();
}

void WorkerEditDialog::onCancelClicked()
{
    reject();
}

bool WorkerEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, event);
    // One turn of the wheel is one arrow key for the focused list; the
    // other lists stay where they are.
    QWidget* focused = focusWidget();
    if (focused == LCB_department || focused == LCB_staffpos || focused == LCB_roles) {
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (dy != 0) {
            // Turning the wheel toward the user gives a negative delta and moves the list down,
            // like the Down arrow.
            QKeyEvent key(QEvent::KeyPress, dy < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(focused, &key);
        }
        // The event is consumed even when the delta is not vertical, so the list never scrolls on
        // its own.
        return true;
    }
    // A wheel turn over a list without focus is swallowed; over any other widget it goes on as
    // usual.
    return watched == LCB_department || watched == LCB_staffpos || watched == LCB_roles;
}
