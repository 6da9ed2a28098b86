/*
 * Supplies the process id and window numbers, each number being stored as a property on its
 * window.
 */
#include "core/sperre/handles.h"

#include <QCoreApplication>
#include <QObject>
#include <QVariant>
#include <atomic>

namespace {
constexpr const char* kProperty = "mvFormHandle";
std::atomic<int> naechstesHandle{0};
}

int _Application_Handle()
{
    return int(QCoreApplication::applicationPid());
}

int _Form_Handle(QObject* fenster)
{
    if (!fenster)
        return 0;
    const QVariant v = fenster->property(kProperty);
    if (v.isValid())
        return v.toInt();
    // Incrementing first makes 1 the lowest number, keeping 0 for nullptr.
    const int handle = ++naechstesHandle;
    fenster->setProperty(kProperty, handle);
    return handle;
}
