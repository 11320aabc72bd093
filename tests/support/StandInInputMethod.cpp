// SPDX-FileCopyrightText: 2026 The Vokraprogram developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandInInputMethod.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>

namespace StandInInputMethod {

namespace {

// Plays an input method inside the process: it holds one pre-edit string and sends
// QInputMethodEvents straight to the object being composed in. The plugin at the end of the file
// creates the context, whose constructor registers it in a static pointer, and the free functions
// reach it through that pointer, doing nothing while it is null. Qt's own calls to commit(),
// reset() and setFocusObject() then end a composition, or leave it open, according to the current
// kind.
class Context : public QPlatformInputContext
{
public:
    Context() { s_instance = this; }
    ~Context() override { s_instance = nullptr; }
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;

    static Context *instance() { return s_instance; }

    [[nodiscard]] bool isValid() const override { return true; }

    void commit() override
    {
        if (m_preedit.isEmpty())
            return;
        switch (m_kind) {
        case Kind::CommitsWhenAsked:
            commitInto(QGuiApplication::focusObject(), m_preedit);
            break;
        case Kind::DropsWhenAsked:
            dropIn(QGuiApplication::focusObject());
            break;
        // These kinds keep m_preedit, so a later reset() or focus change still finds the
        // composition.
        case Kind::IgnoresRequest:
        case Kind::CommitsOnReset:
        case Kind::DropsOnFocusChange:
            break;
        }
    }

    void reset() override
    {
        if (m_kind == Kind::CommitsOnReset && !m_preedit.isEmpty())
            commitInto(QGuiApplication::focusObject(), m_preedit);
        m_preedit.clear();
    }

    // Until the last line m_object is still the object losing the focus, so the commit or drop
    // reaches the old one. With the other kinds the pre-edit survives and m_object moves on
    // without it.
    void setFocusObject(QObject *object) override
    {
        if (!m_preedit.isEmpty()) {
            if (m_kind == Kind::CommitsOnReset)
                commitInto(m_object, m_preedit);
            else if (m_kind == Kind::DropsOnFocusChange)
                dropIn(m_object);
        }
        m_object = object;
    }

    void setKind(Kind kind)
    {
        m_kind = kind;
        // No event goes out here, so an object already showing the pre-edit is not told.
        m_preedit.clear();
    }

    void compose(const QString &text)
    {
        m_object = QGuiApplication::focusObject();
        m_preedit = text;
        // The caret start counts UTF-16 units: for "abc" it is 3, after the last letter; length 1
        // makes it visible.
        const QList<QInputMethodEvent::Attribute> caret {
            {QInputMethodEvent::Cursor, int(text.size()), 1, QVariant()}};
        QInputMethodEvent event(text, caret);
        send(m_object, &event);
    }

    void commitInto(QObject *object, QString text) // by value: it may be m_preedit
    {
        // Cleared before sending, because delivery is synchronous and a handler that calls
        // commit() or reset() must not find the same text again.
        m_preedit.clear();
        QInputMethodEvent event;
        event.setCommitString(text);
        send(object, &event);
    }

    [[nodiscard]] QString preedit() const { return m_preedit; }

private:
    void dropIn(QObject *object)
    {
        m_preedit.clear();
        // An event with neither pre-edit nor commit string removes the shown pre-edit and inserts
        // nothing.
        QInputMethodEvent event;
        send(object, &event);
    }

    static void send(QObject *object, QInputMethodEvent *event)
    {
        if (object)
            QCoreApplication::sendEvent(object, event);
    }

    static inline Context *s_instance = nullptr;
    Kind m_kind = Kind::CommitsWhenAsked;
    QString m_preedit;
    // Becomes null if the object is destroyed, and send() then skips the event.
    QPointer<QObject> m_object; // where the composition is open
};

} // namespace

bool installed()
{
    return Context::instance() != nullptr;
}

void setKind(Kind kind)
{
    if (Context *context = Context::instance())
        context->setKind(kind);
}

void compose(const QString &text)
{
    if (Context *context = Context::instance())
        context->compose(text);
}

// Works without an open composition too, and whatever the kind.
void commit(const QString &text)
{
    if (Context *context = Context::instance())
        context->commitInto(QGuiApplication::focusObject(), text);
}

QString composition()
{
    const Context *context = Context::instance();
    return context ? context->preedit() : QString();
}

} // namespace StandInInputMethod

// What QT_IM_MODULE=vokra-stand-in finds, among the application's static plugins.
class StandInInputMethodPlugin : public QPlatformInputContextPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "StandInInputMethod.json")

public:
    QPlatformInputContext *create(const QString &key, const QStringList &) override
    {
        if (key.compare(QLatin1String("vokra-stand-in"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new StandInInputMethod::Context;
    }
};

#include "StandInInputMethod.moc"
