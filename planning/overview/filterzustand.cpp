/*
 * Saves and restores the state of filter controls by walking the widget tree below a root and
 * exchanging one JSON value per control, keyed by its object name. Both directions go through
 * durchlaufen, so they visit controls by the same rules. Lists and tables are flattened to a
 * single string by listeText and tabelleText and taken apart again by listeSetzen and
 * tabelleSetzen. Reading creates no entries: lists, tables and combo boxes must be filled before
 * it runs, since it just reorders, ticks and selects what is there.
 */
#include "planning/overview/filterzustand.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>

#include "components/json/wowjson.h"
#include "core/forms/fensterbau.h"

namespace {

// A control character rather than a comma or semicolon, because item texts are free text and may
// contain those.
const QChar kTrenner(0x1f);

// every named control below the root, not the parts of a control
template <class Op>
void durchlaufen(QWidget* w, Op&& op)
{
    for (QObject* o : w->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        // Child windows such as dialogs and menus are left out together with everything below
        // them.
        if (!k || k->isWindow())
            continue;
        const bool steuerelement = qobject_cast<QLineEdit*>(k) || qobject_cast<QComboBox*>(k)
                                   || qobject_cast<QAbstractButton*>(k) || qobject_cast<QDateEdit*>(k)
                                   || qobject_cast<QListWidget*>(k) || qobject_cast<QTableWidget*>(k);
        if (steuerelement) {
            // A control without a name has no key to be stored under. The recursion ends at it all
            // the same, so the inner line edit of a combo box is not taken for a filter of its
            // own.
            if (!k->objectName().isEmpty())
                op(k);
        } else {
            durchlaufen(k, op);
        }
    }
}

QString listeText(const QListWidget* l)
{
    QStringList teile;
    for (int i = 0; i < l->count(); ++i)
        teile << (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"))
                     + l->item(i)->text();
    return teile.join(kTrenner);
}

// Moves each stored item to the next place from the top and sets its tick. With A, B, C in the
// list and "1C", "0A" stored, C goes to 0 and A to 1, giving C, A, B; B keeps its tick. Stored
// names the list lacks are skipped.
void listeSetzen(QListWidget* l, const QString& text)
{
    const QSignalBlocker sperre(l);
    int ziel = 0;
    for (const QString& teil : text.split(kTrenner, Qt::SkipEmptyParts)) {
        const QString name = teil.mid(1);
        // The search starts behind the items already placed, so a name occurring twice finds its
        // second item the second time.
        for (int i = ziel; i < l->count(); ++i) {
            if (l->item(i)->text() != name)
                continue;
            QListWidgetItem* it = l->takeItem(i);
            it->setCheckState(teil.startsWith(QLatin1Char('1')) ? Qt::Checked : Qt::Unchecked);
            l->insertItem(ziel++, it);
            break;
        }
    }
}

QString tabelleText(const QTableWidget* t)
{
    QStringList schluessel;
    for (int z = 0; z < t->rowCount(); ++z)
        if (const QTableWidgetItem* it = t->item(z, 0); it && it->isSelected())
            schluessel << it->data(Qt::UserRole).toString();
    return schluessel.join(QLatin1Char(','));
}

void tabelleSetzen(QTableWidget* t, const QString& text)
{
    const QStringList schluessel = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Cleared first, so that rows missing from the text do not stay selected.
    t->clearSelection();
    for (int z = 0; z < t->rowCount(); ++z)
        if (const QTableWidgetItem* it = t->item(z, 0); it && schluessel.contains(it->data(Qt::UserRole).toString()))
            t->selectRow(z);
}

} // namespace

void Filterzustand_Schreiben(mv::comp::TwowJSON& Json, QWidget* Wurzel, const QString& Pfad)
{
    durchlaufen(Wurzel, [&](QWidget* k) {
        QVariant wert;
        if (auto* d = qobject_cast<QDateEdit*>(k)) {
            const QDate tag = fensterbau::datum(d);
            wert = tag.isValid() ? tag.toString(Qt::ISODate) : QString();
        } else if (auto* e = qobject_cast<QLineEdit*>(k))
            wert = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(k))
            wert = c->currentIndex();
        else if (auto* b = qobject_cast<QAbstractButton*>(k)) {
            // Plain push buttons carry no state worth keeping.
            if (!b->isCheckable())
                return;
            wert = b->isChecked();
        } else if (auto* l = qobject_cast<QListWidget*>(k))
            wert = listeText(l);
        else if (auto* t = qobject_cast<QTableWidget*>(k))
            wert = tabelleText(t);
        // The names share one level under the path, so two controls of the same name would
        // overwrite each other.
        Json.SetValue(Pfad, k->objectName(), wert);
    });
}

void Filterzustand_Lesen(mv::comp::TwowJSON& Json, QWidget* Wurzel, const QString& Pfad)
{
    durchlaufen(Wurzel, [&](QWidget* k) {
        if (!Json.ValueExists(Pfad, k->objectName()))
            return;
        const QVariant wert = Json.GetValue(Pfad, k->objectName());
        if (auto* d = qobject_cast<QDateEdit*>(k)) {
            const QDate tag = QDate::fromString(wert.toString(), Qt::ISODate);
            // The empty string written for an empty date gives an invalid one here and clears the
            // edit again.
            if (tag.isValid())
                d->setDate(tag);
            else
                fensterbau::datumLeeren(d);
        } else if (auto* e = qobject_cast<QLineEdit*>(k))
            e->setText(wert.toString());
        else if (auto* c = qobject_cast<QComboBox*>(k))
            c->setCurrentIndex(wert.toInt());
        else if (auto* b = qobject_cast<QAbstractButton*>(k)) {
            if (b->isCheckable())
                b->setChecked(wert.toBool());
        } else if (auto* l = qobject_cast<QListWidget*>(k))
            listeSetzen(l, wert.toString());
        else if (auto* t = qobject_cast<QTableWidget*>(k))
            tabelleSetzen(t, wert.toString());
    });
}
