// Value, text and control helpers of the data module.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSysInfo>
#include <QWidget>
#include <cmath>
#include <limits>

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/data/rechtepruefung.h"
#include "core/util/runden.h"
#include "platform/db/field.h"
#include "platform/text/format.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"

using namespace dataglobal_intern;

namespace {

// Days from a to b with the time as fraction, negative when b is the earlier one. The three
// differences below are built on it.
double tageVon(const QDateTime& a, const QDateTime& b)
{
    return mv::text::toDayNumber(b) - mv::text::toDayNumber(a);
}

} // namespace

// --- dates, times, numbers -------------------------------------------------------------

QDateTime T_dataGlobal::_Nur_Datum(const QDateTime& Wert)
{
    // An invalid value becomes the zero day at midnight, so the result is a valid date and time in
    // either case.
    if (!Wert.isValid())
        return QDateTime(mv::text::zeroDay(), QTime(0, 0));
    return QDateTime(Wert.date(), QTime(0, 0));
}

QDateTime T_dataGlobal::_Nur_Uhrzeit(const QDateTime& Wert)
{
    if (!Wert.isValid())
        return QDateTime(mv::text::zeroDay(), QTime(0, 0));
    // Every time is put on the same day, so two results compare by time alone.
    return QDateTime(mv::text::zeroDay(), Wert.time());
}

// Whole days and the rest are converted apart, and only the rest is rounded. From 08:00 to 09:30
// on the next day is 1.0625 days: 1440 minutes for the day plus 0.0625 * 1440 = 90, together 1530.
// trunc cuts towards zero, so the reversed order gives -1530.
int T_dataGlobal::_Minuten_Zwischen(const QDateTime& A, const QDateTime& B)
{
    const double d = tageVon(A, B);
    const double ganz = std::trunc(d);
    // the fraction's minutes, rounded to the nearest integer, halves to even
    const double minuten = ganz * 1440.0 + std::nearbyint((d - ganz) * 1440.0);
    return int(minuten);
}

double T_dataGlobal::_Stunden_Zwischen(const QDateTime& A, const QDateTime& B)
{
    const double d = tageVon(A, B);
    const double ganz = std::trunc(d);
    // The same split without rounding: 1.0625 days are 24 + 1.5 = 25.5 hours.
    return ganz * 24.0 + (d - ganz) * 24.0;
}

double T_dataGlobal::_Tage_Zwischen(const QDateTime& A, const QDateTime& B)
{
    return tageVon(A, B);
}

bool T_dataGlobal::_Ist_Float(const QString& Text)
{
    double v = 0;
    // Only whether the text parses counts; the value is dropped.
    return mv::text::tryStrToFloat(Text, v);
}

bool T_dataGlobal::_Ist_Integer(const QString& Text)
{
    qint64 v = 0;
    // Parsed with 64 bits first, so a number too large for an int is still read and then refused
    // by its range: 2147483647 passes, 2147483648 does not.
    return mv::text::tryStrToInt64(Text, v) && v >= std::numeric_limits<qint32>::min()
           && v <= std::numeric_limits<qint32>::max();
}

QString T_dataGlobal::_Float_Mit_Punkt(double Wert)
{
    QString text = mv::text::floatToStr(_Runden(2, Wert));
    // floatToStr can write a decimal comma; the first one becomes a point, and a text without a
    // comma stays as it is.
    const qsizetype komma = text.indexOf(QLatin1Char(','));
    if (komma >= 0)
        text[komma] = QLatin1Char('.');
    return text;
}

// The discount comes off the gross amount and the surcharge is taken from what is left, without
// rounding. 10 pieces at 250 per 100 with 10 % discount and 5 % surcharge: gross 25, Netto 22.5,
// Zuschlag 1.125, Gesamt 23.625. The answer is true for every input.
bool T_dataGlobal::_Preis_Rabatt_Zuschlag(double Menge, double Preis, double PreisEinheit, double RabattProzent,
                                          double ZuschlagProzent, double& Zuschlag, double& Netto, double& Gesamt)
{
    Zuschlag = Netto = Gesamt = 0;
    // A price unit of 0 counts as 1, which also avoids the division by zero.
    const double einheit = PreisEinheit == 0 ? 1.0 : PreisEinheit;
    const double brutto = Menge * Preis / einheit;
    Netto = brutto - RabattProzent * brutto / 100.0;
    Zuschlag = ZuschlagProzent * Netto / 100.0;
    Gesamt = Netto + Zuschlag;
    return true;
}

// --- texts -----------------------------------------------------------------------------------

// a field's text is read from the record buffer, which raises nothing
QString T_dataGlobal::_GET_STRING_OF_MEMO(const mv::db::Field& Feld)
{
    return _Delete_CRLF(Feld.asString());
}

QString T_dataGlobal::_Delete_CRLF(const QString& Text)
{
    QString s = Text;
    // The order matters: with the line feeds gone first, a CR LF pair leaves exactly one blank.
    // "a\r\nb" becomes "a b"; a line feed on its own vanishes without a blank.
    s.remove(QLatin1Char('\n'));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// A line is what a CR ends, and a line feed right after it goes with it. "a\r\n\r\nb\r\n" gives
// "a", an empty line and "b", so 3. What the list held before is cleared.
int T_dataGlobal::_Blob_to_TStrings(const mv::db::Field& Feld, QStringList& Liste)
{
    Liste.clear();
    QString text = Feld.asString();
    while (!text.isEmpty()) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'));
        if (cr < 0)
            break;
        Liste << text.left(cr);
        qsizetype weg = cr + 1;
        // The CR may be the last character, so the length is checked before the next one is read.
        if (weg < text.size() && text[weg] == QLatin1Char('\n'))
            ++weg;
        text.remove(0, weg);
    }
    return int(Liste.size());
}

QString T_dataGlobal::_Pfad_Mit_Backslash(const QString& Pfad)
{
    QString p = Pfad.trimmed();
    // An empty path stays empty, since a separator alone would name the root. Either slash counts
    // as an ending, while the one added is the platform's own.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/')))
        p += QDir::separator();
    return p;
}

QString T_dataGlobal::_Get_Computername()
{
    return QSysInfo::machineHostName();
}

// --- controls and rights -------------------------------------------------------------------------

QWidget* T_dataGlobal::_Komponente_Suchen(QObject* Form, const QString& Name, QWidget* Vorgabe)
{
    if (!Form)
        return Vorgabe;
    for (const mv::vcl::ComponentInfo& k : mv::vcl::componentsOf(Form)) {
        // The first component with exactly this name decides, upper and lower case included; the
        // search does not go on after it.
        if (k.name == Name) {
            // a component of that name that is not a control gives the default
            auto* w = qobject_cast<QWidget*>(k.object);
            return w ? w : Vorgabe;
        }
    }
    return Vorgabe;
}

// Tries three ways to lock a control: its readOnly property, then the combo box, then the item
// view. The background colour follows only where one of them applied.
void T_dataGlobal::_Eingabe_Freigeben(QWidget* Control, bool Editierbar)
{
    if (!Control)
        return;
    bool passend = false;
    // Asked through the meta-object, so any class with such a property is covered without being
    // named here.
    const int readOnly = Control->metaObject()->indexOfProperty("readOnly");
    if (readOnly >= 0) {
        Control->setProperty("readOnly", !Editierbar);
        passend = true;
    } else if (auto* combo = qobject_cast<QComboBox*>(Control)) {
        // An editable combo box has only its text field locked; one without a text field can only
        // be disabled as a whole.
        if (combo->isEditable() && combo->lineEdit())
            combo->lineEdit()->setReadOnly(!Editierbar);
        else
            combo->setEnabled(Editierbar);
        passend = true;
    } else if (auto* view = qobject_cast<QAbstractItemView*>(Control)) {
        // Releasing a view sets these three triggers, whatever it had before it was locked.
        view->setEditTriggers(Editierbar ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                               | QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
        passend = true;
    }
    if (!passend)
        return;
    // A changed copy of the control's own palette, so its other colours stay.
    QPalette pal = Control->palette();
    const QColor farbe = Editierbar ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
    pal.setColor(QPalette::Base, farbe);
    Control->setPalette(pal);
}

TErgebnis<> T_dataGlobal::_Formular_Recht_Pruefen(const QWidget* Form)
{
    // Only the value 2 refuses. Any other value gives a done answer, as does a data module without
    // m_rechte.
    if (m_rechte && m_rechte->formularRecht(Form) == 2)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    return {};
}

bool T_dataGlobal::_User_Vorhanden(const QString& LoginName)
{
    // Without m_rechte there are no login names to compare with, so no user counts as present.
    if (!m_rechte)
        return false;
    for (const QString& n : m_rechte->loginNamen()) {
        if (n.compare(LoginName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
