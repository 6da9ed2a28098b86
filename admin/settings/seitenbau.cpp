/*
 * Builds the rows of a settings page and ties each control either to a column of the settings
 * record or to a named parameter. Column controls are bound to the data source given to TSeitenbau
 * and exchange their value with the record. Parameter controls are filled once from _dataGlobal
 * and leave a closure in the caller's list, which yields the text to store when it is called
 * later. TDBRadioGroup shows a column as option buttons and uses its data link in both directions.
 * Entry lists share the form "shown text\tstored value".
 */
#include "admin/settings/seitenbau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "platform/db/field.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"

using fensterbau::benannt;

namespace {

const QHash<QString, QString T_dataGlobal::*>& parameterFelder()
{
    static const QHash<QString, QString T_dataGlobal::*> h = [] {
        QHash<QString, QString T_dataGlobal::*> m;
// Each entry of the include becomes one pair of name and member pointer. The contains check lets
// the first entry of a name win, because insert would replace it.
#define MV_SYSTEMPARAMETER(MEMBER, NAME)                                                                               \
    if (!m.contains(QString::fromUtf8(NAME)))                                                                          \
        m.insert(QString::fromUtf8(NAME), &T_dataGlobal::MEMBER);
#include "core/data/systemparameter.inc"
#undef MV_SYSTEMPARAMETER
        return m;
    }();
    return h;
}

QString anzeige(const QString& zeile) { return zeile.section(QLatin1Char('\t'), 0, 0); }
// "Outlook\t1" gives the text "Outlook" and the value "1"; an entry without a tab is its own
// value.
QString wert(const QString& zeile)
{
    return zeile.contains(QLatin1Char('\t')) ? zeile.section(QLatin1Char('\t'), 1) : zeile;
}

} // namespace

QString _Gecachter_Parameter(const QString& Name)
{
    const auto it = parameterFelder().constFind(Name);
    // An unknown name, a missing _dataGlobal and an empty value all give an empty string, so
    // callers cannot tell them apart.
    if (!_dataGlobal || it == parameterFelder().constEnd())
        return QString();
    return _dataGlobal->*(it.value());
}

// --- TDBRadioGroup -----------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(const QString& Titel, const QStringList& Eintraege, QWidget* parent)
    : QGroupBox(Titel, parent), m_gruppe(new QButtonGroup(this))
{
    auto* v = new QVBoxLayout(this);
    int i = 0;
    for (const QString& e : Eintraege) {
        auto* r = new QRadioButton(anzeige(e), this);
        // The ids count from 0 in entry order, so an id is also the index of the button's value in
        // m_werte.
        m_gruppe->addButton(r, i++);
        v->addWidget(r);
        m_werte << wert(e);
    }
    m_link.onDataChange = [this] { feldZeigen(); };
    m_link.onStateChange = [this] { feldZeigen(); };
    connect(m_gruppe, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_zeigen)
            return;
        // The clicked button is already checked at this point. If the record cannot be edited,
        // feldZeigen puts the choice back to what the field holds.
        if (!m_link.beginEdit() || !m_link.field()) {
            feldZeigen();
            return;
        }
        m_link.field()->setAsString(m_werte.value(id));
    });
}

QRadioButton* TDBRadioGroup::Knopf(int Index) const
{
    return qobject_cast<QRadioButton*>(m_gruppe->button(Index));
}

int TDBRadioGroup::Gewaehlt() const
{
    return m_gruppe->checkedId();
}

void TDBRadioGroup::Waehlen(int Index)
{
    // click() takes the same path as a mouse click and so writes the field, which setChecked would
    // not do. An index without a button is ignored.
    if (QAbstractButton* b = m_gruppe->button(Index))
        b->click();
}

void TDBRadioGroup::feldZeigen()
{
    m_zeigen = true;
    const mv::db::Field* f = m_link.field();
    const int i = f ? m_werte.indexOf(f->asString()) : -1;
    // An exclusive group does not let its checked button be unchecked, so this is switched off
    // while the states are set. With i = -1 (no field or an unlisted value) no id matches and the
    // group ends up without a choice.
    m_gruppe->setExclusive(false);
    for (QAbstractButton* b : m_gruppe->buttons())
        b->setChecked(m_gruppe->id(b) == i);
    m_gruppe->setExclusive(true);
    m_zeigen = false;
}

// --- TSeitenbau ----------------------------------------------------------------------------

TSeitenbau::TSeitenbau(QWidget* Seite, mv::db::DataSource* System, QList<TParameterFeld>& Parameter)
    : m_seite(Seite), m_form(new QFormLayout), m_system(System), m_parameter(Parameter)
{
    auto* v = qobject_cast<QVBoxLayout*>(Seite->layout());
    if (!v)
        v = new QVBoxLayout(Seite);
    v->addLayout(m_form);
    // The stretch takes the spare height, so the rows stay together at the top.
    v->addStretch();
}

QLabel* TSeitenbau::Text(const QString& Text)
{
    auto* l = new QLabel(Text, m_seite);
    l->setWordWrap(true);
    m_form->addRow(l);
    return l;
}

mv::vcl::DBEdit* TSeitenbau::Edit(const char* Name, const QString& Beschriftung, const char* Spalte)
{
    auto* e = fensterbau::dbFeld(m_seite, Name, m_system, Spalte);
    m_form->addRow(Beschriftung, e);
    return e;
}

mv::vcl::DBCheckBox* TSeitenbau::Haken(const char* Name, const QString& Text, const char* Spalte)
{
    auto* c = fensterbau::haken(m_seite, Name, Text, m_system, Spalte);
    m_form->addRow(c);
    return c;
}

mv::vcl::DBComboBox* TSeitenbau::Combo(const char* Name, const QString& Beschriftung, const char* Spalte,
                                       const QStringList& Eintraege)
{
    auto* c = benannt(new mv::vcl::DBComboBox(m_seite), Name);
    c->setItems(Eintraege);
    c->bind(m_system, QLatin1String(Spalte));
    m_form->addRow(Beschriftung, c);
    return c;
}

TDBRadioGroup* TSeitenbau::Optionen(const char* Name, const QString& Titel, const char* Spalte,
                                    const QStringList& Eintraege)
{
    auto* g = benannt(new TDBRadioGroup(Titel, Eintraege, m_seite), Name);
    g->bind(m_system, QLatin1String(Spalte));
    m_form->addRow(g);
    return g;
}

void TSeitenbau::Parameter(const QString& Name, const QString& Bemerkung, std::function<QString()> Wert)
{
    // Wert is only stored here and runs later, so a control it captures must still exist then.
    // Names are not checked for duplicates.
    m_parameter.append({Name, Bemerkung, std::move(Wert)});
}

QCheckBox* TSeitenbau::PHaken(const char* Name, const QString& Text, const QString& Parameter, const QString& Bemerkung,
                              bool Exakt)
{
    auto* c = benannt(new QCheckBox(Text, m_seite), Name);
    const QString v = _Gecachter_Parameter(Parameter);
    // A stored " j " ticks the box normally but not with Exakt. An empty parameter shows as
    // unticked and yields "N" from then on.
    c->setChecked(Exakt ? v == QLatin1String("J") : _Ist_J(v));
    m_form->addRow(c);
    this->Parameter(Parameter, Bemerkung, [c] { return _JN_Aus_Bool(c->isChecked()); });
    return c;
}

QComboBox* TSeitenbau::PCombo(const char* Name, const QString& Beschriftung, const QString& Parameter,
                              const QStringList& Eintraege, const QString& Bemerkung)
{
    auto* c = benannt(new QComboBox(m_seite), Name);
    QStringList werte;
    for (const QString& e : Eintraege) {
        c->addItem(anzeige(e), wert(e));
        werte << wert(e);
    }
    const QString gespeichert = _Gecachter_Parameter(Parameter);
    // A stored value outside the list gives index -1, thus no choice. With the values 0, 1 and 2 a
    // stored "7" is then handed back as "7" until the user picks an entry.
    c->setCurrentIndex(werte.indexOf(gespeichert));
    m_form->addRow(Beschriftung, c);
    this->Parameter(Parameter, Bemerkung,
                    [c, gespeichert] { return c->currentIndex() < 0 ? gespeichert : c->currentData().toString(); });
    return c;
}

QComboBox* TSeitenbau::PComboText(const char* Name, const QString& Beschriftung, const QString& Parameter,
                                  const QStringList& Eintraege, const QString& Bemerkung)
{
    auto* c = benannt(new QComboBox(m_seite), Name);
    c->addItems(Eintraege);
    // Must come before setCurrentText: only an editable combo takes a text that is not among its
    // entries.
    c->setEditable(true);
    c->setCurrentText(_Gecachter_Parameter(Parameter));
    m_form->addRow(Beschriftung, c);
    this->Parameter(Parameter, Bemerkung, [c] { return c->currentText(); });
    return c;
}

QSpinBox* TSeitenbau::PSpin(const char* Name, const QString& Beschriftung, const QString& Parameter, int Min, int Max,
                            const QString& Bemerkung)
{
    auto* s = benannt(new QSpinBox(m_seite), Name);
    // The range comes first, because a new QSpinBox ends at 99 and would cut a stored 500. Text
    // that is no number counts as 0 and is then fitted into the range.
    s->setRange(Min, Max);
    s->setValue(_Gecachter_Parameter(Parameter).trimmed().toInt());
    m_form->addRow(Beschriftung, s);
    this->Parameter(Parameter, Bemerkung, [s] { return s->text(); });
    return s;
}

TKnopfPaar knopfPaar(QWidget* Eltern, const QString& Name1, const QString& Text1, const QString& Name2,
                     const QString& Text2, Qt::Orientation Richtung)
{
    TKnopfPaar paar;
    // Option buttons with the same parent exclude each other, so each pair needs its own box to
    // stay independent of other pairs on the page.
    paar.Box = new QWidget(Eltern);
    QBoxLayout* layout = Richtung == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(paar.Box))
                                                  : static_cast<QBoxLayout*>(new QHBoxLayout(paar.Box));
    layout->setContentsMargins(0, 0, 0, 0);
    paar.Erster = new QRadioButton(Text1, paar.Box);
    paar.Erster->setObjectName(Name1);
    paar.Zweiter = new QRadioButton(Text2, paar.Box);
    paar.Zweiter->setObjectName(Name2);
    layout->addWidget(paar.Erster);
    layout->addWidget(paar.Zweiter);
    return paar;
}

QPair<QRadioButton*, QRadioButton*> TSeitenbau::PPaar(const char* Name1, const QString& Text1, const char* Name2,
                                                       const QString& Text2, const QString& Parameter,
                                                       const QString& Wert1, const QString& Wert2,
                                                       const QString& Bemerkung,
                                                       std::function<bool(const QString&)> Erster)
{
    const TKnopfPaar paar = knopfPaar(m_seite, QLatin1String(Name1), Text1, QLatin1String(Name2), Text2);
    QRadioButton* r1 = paar.Erster;
    QRadioButton* r2 = paar.Zweiter;
    const QString gespeichert = _Gecachter_Parameter(Parameter);
    // The caller's test goes first, then _Ist_J for "J", then an exact comparison. Whatever fails
    // the test selects the second button, so Wert2 is what gets stored.
    const bool erster = Erster ? Erster(gespeichert)
                        : Wert1 == QLatin1String("J") ? _Ist_J(gespeichert)
                                                      : gespeichert == Wert1;
    (erster ? r1 : r2)->setChecked(true);
    m_form->addRow(paar.Box);
    this->Parameter(Parameter, Bemerkung, [r1, Wert1, Wert2] { return r1->isChecked() ? Wert1 : Wert2; });
    return {r1, r2};
}
