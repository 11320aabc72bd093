// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modMain.h"

#include "common/Form.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace modMain {

namespace {

// Keeps the program's open windows in the order they registered, with the handler to run when none
// is left. RegisterForm adds a window and hooks its destruction, and OpenForms and UnloadAllForms
// read the same list. The guarded pointers turn null when Qt destroys a widget, so a stale entry
// is never followed.
struct FormRegistry
{
    QList<QPointer<QWidget>> forms;
    std::function<void()> allClosed;
};

FormRegistry &registry()
{
    static FormRegistry instance;
    return instance;
}

} // namespace

void RegisterForm(QWidget *form)
{
    registry().forms.append(form);
    QObject::connect(form, &QObject::destroyed, [](QObject *gone) {
        FormRegistry &r = registry();
        // By the time destroyed is emitted, guarded pointers to the widget are already null, so
        // the isNull test is what removes its entry.
        r.forms.removeIf(
            [gone](const QPointer<QWidget> &f) { return f.isNull() || f.data() == gone; });
        if (r.forms.isEmpty() && r.allClosed)
            r.allClosed();
    });
}

QList<QWidget *> OpenForms()
{
    QList<QWidget *> open;
    for (const QPointer<QWidget> &form : std::as_const(registry().forms)) {
        if (form)
            open.append(form.data());
    }
    return open;
}

void OnAllFormsClosed(std::function<void()> handler)
{
    registry().allClosed = std::move(handler);
}

void UnloadAllForms()
{
    // Closing one window may destroy others; a guarded copy skips those.
    const QList<QPointer<QWidget>> forms = registry().forms;
    for (const QPointer<QWidget> &form : forms) {
        if (!form)
            continue;
        if (auto *tagged = dynamic_cast<Form *>(form.data()))
            tagged->setTag(Form::ForcedTag());
        form->close();
    }
}

} // namespace modMain
