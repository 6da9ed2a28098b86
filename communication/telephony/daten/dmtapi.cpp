/*
 * Handles the phone module's dialling data and incoming calls. For dialling, a number is cleaned,
 * remembered in a list kept in memory and returned with the company line and the preferred device.
 * For incoming calls, a line from the caller socket goes through _Anruf_Eingang to the directory
 * lookup, and signals then tell the window side. A failed lookup waits in m_offeneSuche until it
 * is fetched. International formatting and the lookups share the transaction ta_Tapi.
 */
#include "communication/telephony/daten/dmtapi.h"

#include <algorithm>
#include <utility>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/globals.h"
#include "platform/telephony/telephony.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

TDM_TAPI::TDM_TAPI(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TDM_TAPI"));
    ta_Tapi = neueTransaktion(this, QStringLiteral("ta_Tapi"));
    // Without an ini file DefaultDevice stays empty.
    if (!Ini_Datei.isEmpty())
        DefaultDevice = mv::win::IniFile(Ini_Datei).readString(QStringLiteral("TAPI_EINSTELLUNGEN"),
                                                               QStringLiteral("DefaultDevice"), QString());
    // Last, because a reported caller needs ta_Tapi for its lookup.
    leitungenOeffnen();
}

TDM_TAPI::~TDM_TAPI()
{
    // An exception leaving a destructor would terminate the program, so it is swallowed here.
    try {
        transaktionAbschliessen(ta_Tapi);
    } catch (const std::exception&) {
        // the program ends: nothing is left to report to
    }
}

void TDM_TAPI::leitungenOeffnen()
{
    // The user name keeps the default sockets of several users apart: USER=anna gives
    // "moltrevo-anrufer-anna". The ini entry, if present, replaces the whole name.
    QString name = QStringLiteral("moltrevo-anrufer-") + qEnvironmentVariable("USER", QStringLiteral("moltrevo"));
    if (!Ini_Datei.isEmpty())
        name = mv::win::IniFile(Ini_Datei).readString(QStringLiteral("TAPI_EINSTELLUNGEN"), QStringLiteral("AnruferSocket"),
                                                      name);
    m_leitung = new mv::tel::CallerLineServer(this);
    // a socket another run of the user holds: this run takes no calls, the others still do
    if (!m_leitung->listen(name.trimmed()))
        return;
    // Blank lines from the socket are ignored here, because _Anruf_Eingang takes an empty number
    // as a request to show the window.
    connect(m_leitung, &mv::tel::CallerLineServer::callerReported, this, [this](const QString& n) {
        if (!n.trimmed().isEmpty())
            _Anruf_Eingang(n);
    });
}

QString TDM_TAPI::Anrufer_Socket() const
{
    return m_leitung && m_leitung->isListening() ? m_leitung->fullName() : QString();
}

QString TDM_TAPI::_Rufnummer_Bereinigen(const QString& Nummer)
{
    QString r;
    // Read from the back and prepended, which keeps the order: "+49 (40) 12-3" becomes
    // "004940123".
    for (qsizetype i = Nummer.size() - 1; i >= 0; --i) {
        const QChar c = Nummer[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r.prepend(c);
        else if (c == QLatin1Char('+'))
            r.prepend(QStringLiteral("00"));
    }
    // r can hold only digits, so this fails just when r is empty: "anonym" comes back unchanged.
    bool ziffer = false;
    for (const QChar c : r)
        ziffer = ziffer || c.isDigit();
    return ziffer ? r : Nummer;
}

QString TDM_TAPI::_Firmenzeile(const QString& Firmenname, const QString& Namenszusatz, const QString& Plz,
                               const QString& Ort)
{
    QStringList teile;
    for (const QString& t : {Firmenname.trimmed(), Namenszusatz.trimmed()})
        if (!t.isEmpty())
            teile << t;
    // The outer trim removes the joining space when postcode or city is missing.
    const QString plzOrt = (Plz.trimmed() + QLatin1Char(' ') + Ort.trimmed()).trimmed();
    if (!plzOrt.isEmpty())
        teile << plzOrt;
    return teile.join(QStringLiteral(", "));
}

void TDM_TAPI::_Nummer_Merken(const QString& Telefonnummer, const QString& Ansprechpartner, const QString& Firma)
{
    QString anzeige = Telefonnummer;
    anzeige.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    const QString ruf = _Rufnummer_Bereinigen(anzeige);
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Ignores case because a text without digits is kept as it was typed. A number already listed
    // only gets the new time; its contact and company stay as first remembered.
    auto it = std::find_if(m_nummern.begin(), m_nummern.end(), [&](const TLetzteNummer& n) {
        return n.Rufnummer.compare(ruf, Qt::CaseInsensitive) == 0;
    });
    if (it != m_nummern.end())
        it->Zeitpunkt = jetzt;
    else
        m_nummern.append({anzeige.left(40), ruf.left(40), Ansprechpartner.trimmed().left(60), Firma.left(100), jetzt});
    // Oldest first; _Letzte_Nummern_Fuellen reverses a copy.
    std::stable_sort(m_nummern.begin(), m_nummern.end(),
                     [](const TLetzteNummer& a, const TLetzteNummer& b) { return a.Zeitpunkt < b.Zeitpunkt; });
}

QList<TLetzteNummer> TDM_TAPI::_Letzte_Nummern_Fuellen() const
{
    QList<TLetzteNummer> l = m_nummern;
    std::reverse(l.begin(), l.end());
    return l;
}

TWahlAngaben TDM_TAPI::_Wahl_Vorbereiten(const QString& Nummer, const QString& Ansprechpartner,
                                         const QString& Firmenname, const QString& Namenszusatz, const QString& Plz,
                                         const QString& Ort)
{
    const QString firma = _Firmenzeile(Firmenname, Namenszusatz, Plz, Ort);
    // Gets the raw number, since _Nummer_Merken strips line breaks and tabs itself in the same way
    // as below.
    _Nummer_Merken(Nummer, Ansprechpartner, firma);
    QString anzeige = Nummer;
    anzeige.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    return {anzeige, _Rufnummer_Bereinigen(anzeige), DefaultDevice, Ansprechpartner.trimmed(), firma};
}

QString TDM_TAPI::_Telefonnummer_International(const QString& Nummer)
{
    try {
        const QVariant v = festProzedurAusgabe(gebunden(ta_Tapi), QStringLiteral("FORMAT_TELEFONNUMMER_INT"),
                                               {{QStringLiteral("ICTELEFONNUMMER"), Nummer}},
                                               QStringLiteral("CTELEFONNUMMER_INT"));
        const QString s = v.toString();
        // An empty answer is treated like a failed conversion: the number comes back as given.
        return s.isEmpty() ? Nummer : s;
    } catch (const std::exception&) {
        // the number stays dialable as typed
        return Nummer;
    }
}

void TDM_TAPI::_Anruf_Eingang(const QString& Nummer)
{
    // a notice while a caller is being looked up is dropped
    if (m_beschaeftigt)
        return;
    // Stays set while anrufEingegangen is handled too, so a call reported from within a receiver
    // is also dropped.
    m_beschaeftigt = true;
    try {
        // no window waits for the lookup: a failure is kept for the call window
        if (const TErgebnis<> r = _Anrufer_Ermitteln(Nummer); !r)
            m_offeneSuche = r;
        // the window side opens the call window (or shows the open one)
        emit anrufEingegangen();
    } catch (...) {
        // Without this reset an exception would leave the flag set and block each later call.
        m_beschaeftigt = false;
        throw;
    }
    m_beschaeftigt = false;
    // Checks the stored failure, not just this call's, so an earlier one not yet fetched is
    // announced again. A later success does not erase it; a later failure replaces it.
    if (!m_offeneSuche.ok())
        emit sucheOffen();
}

TErgebnis<> TDM_TAPI::_Offene_Suche_Nehmen()
{
    // Leaves a successful result behind, so the same failure is handed out once.
    return std::exchange(m_offeneSuche, TErgebnis<>());
}

void TDM_TAPI::_Anruf_Entfernen(int Nummer)
{
    // A number not in the list removes nothing, but the signal is still sent.
    m_anrufe.removeIf([Nummer](const TAnruf& a) { return a.Nummer == Nummer; });
    emit anrufeGeaendert();
}
