#include "articles/dokumente/zeichnungsdatenbank.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "articles/daten/artikeldoku.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/passwort.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/office/documents.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

namespace {

QLabel* label(QWidget* eltern, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->resize(220, 18);
    return l;
}

} // namespace

TDATA_Tarv_Zeichnung::TDATA_Tarv_Zeichnung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DATA_Tarv_Zeichnung"));
    if (!Ini_Datei.isEmpty())
        _Einstellungen_Lesen(Ini_Datei);
}

void TDATA_Tarv_Zeichnung::_Einstellungen_Lesen(const QString& iniDatei)
{
    const mv::win::IniFile ini(iniDatei);
    const QString abschnitt = QStringLiteral("Zeichnungen");
    m_e.Datenbank = ini.readString(abschnitt, QStringLiteral("Database"), QString()).trimmed();
    m_e.Verzeichnis = ini.readString(abschnitt, QStringLiteral("Zeichnungsverzeichnis"), QString()).trimmed();
    while (m_e.Verzeichnis.endsWith(QLatin1Char('/')) || m_e.Verzeichnis.endsWith(QLatin1Char('\\')))
        m_e.Verzeichnis.chop(1);
    m_e.Benutzer = ini.readString(abschnitt, QStringLiteral("Benutzer"), QString()).trimmed();
    const QString verschluesselt = ini.readString(abschnitt, QStringLiteral("Passwort"), QString());
    m_e.Passwort = verschluesselt.isEmpty()
                       ? QString()
                       : _Passwort_Entschluesseln(verschluesselt, _Schluessel_Aus_KdNr(KdNr));
}

void TDATA_Tarv_Zeichnung::_Zeichnungspanel_Anlegen(QWidget* artikelForm, QWidget* panel)
{
    if (!artikelForm || !panel)
        return;
    auto* container = new QWidget(panel);
    container->setObjectName(QStringLiteral("IP_Tarvdok_Container"));
    if (!panel->layout())
        new QVBoxLayout(panel);
    panel->layout()->addWidget(container);
    container->setMinimumHeight(70);
    auto* titel = label(container, "Lbl_Tarvdok_Titel", QStringLiteral("Tarvdok-Zeichnungen"), 10, 4);
    titel->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* knopf = fensterbau::knopf(container, QStringLiteral("Btn_Tarvdok_Zeichnung_Oeffnen"), QStringLiteral("Zeichnung öffnen"));
    knopf->setGeometry(10, 30, 120, 25);
    // the link is off without its own database, account and folder
    knopf->setEnabled(m_e.Bereit());
    label(container, "Lbl_Tarvdok_Datum_Text", QStringLiteral("Erfassungsdatum"), 150, 25);
    label(container, "Lbl_Tarvdok_Datum", QString(), 150, 45);
    label(container, "Lbl_Tarvdok_DateiName_Text", QStringLiteral("Dokument"), 250, 25);
    label(container, "Lbl_Tarvdok_DateiName", QString(), 250, 45);
    connect(knopf, &QPushButton::clicked, this, [this, artikelForm] {
        _Ergebnis_Zeigen(_ZeichnungOffnenClick(artikelForm), QStringLiteral("TDATA_Tarv_Zeichnung._ZeichnungOffnenClick"));
    });
}

TErgebnis<> TDATA_Tarv_Zeichnung::_Zeichnungsdaten_Anzeigen(QWidget* artikelForm, const QString& artikelNr,
                                                            const QString& aendIndex)
{
    if (!artikelForm || !m_e.Bereit())
        return {};
    auto* name = artikelForm->findChild<QLabel*>(QStringLiteral("Lbl_Tarvdok_DateiName"));
    auto* datum = artikelForm->findChild<QLabel*>(QStringLiteral("Lbl_Tarvdok_Datum"));
    if (!name || !datum)
        return {};
    name->clear();
    datum->clear();
    mv::db::Database db;
    mv::db::Transaction t;
    try {
        db.setDatabaseName(m_e.Datenbank);
        db.setParams({QStringLiteral("user_name=") + m_e.Benutzer, QStringLiteral("password=") + m_e.Passwort,
                      QStringLiteral("lc_ctype=WIN1252")});
        db.open();
        t.setDefaultDatabase(&db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        TransaktionsWaechter waechter(&t);
        mv::db::StoredProcedure p(&db, &t, QStringLiteral("GET_ZEICHNUNGSDATEN"));
        p.paramByName(QStringLiteral("CARTIKELNR")).setValue(artikelNr);
        p.paramByName(QStringLiteral("CAENDERUNGSINDEX")).setValue(artikeldoku::fuehrendeNullenEntfernen(aendIndex));
        p.execProc();
        const QString datei = p.paramByName(QStringLiteral("CDATEINAME")).asString();
        name->setText(datei);
        if (!datei.isEmpty())
            datum->setText(p.paramByName(QStringLiteral("DERFASSUNGSDATUM")).asDateTime().toString(QStringLiteral("dd.MM.yy hh:mm")));
        waechter.festschreiben();
        db.close();
        return {};
    } catch (const std::exception& e) {
        if (db.connected())
            db.close();
        // the password never reaches the report: only the database's message
        return TErgebnis<>::Fehler(QStringLiteral("Die Zeichnungsdaten konnten nicht ermittelt werden."),
                                   QString::fromUtf8(e.what()));
    }
}

TErgebnis<> TDATA_Tarv_Zeichnung::_ZeichnungOffnenClick(QWidget* artikelForm)
{
    if (!artikelForm || !m_e.Bereit())
        return {};
    auto* name = artikelForm->findChild<QLabel*>(QStringLiteral("Lbl_Tarvdok_DateiName"));
    if (!name || name->text().trimmed().isEmpty())
        return {};
    const QString pfad = mv::win::localPath(m_e.Verzeichnis + QLatin1Char('/') + name->text().trimmed());
    if (!QFileInfo(pfad).isFile())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die von Ihnen angeforderte Datei existiert nicht.\r\n\r\n") + pfad);
    if (!artikeldoku::pfadImOrdner(pfad, {m_e.Verzeichnis})
        || mv::office::openDocument(pfad, artikeldoku::dokumentArten()) == mv::office::OpenResult::NotADocument)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei\r\n'") + pfad + QStringLiteral("'\r\nwird nicht geöffnet."));
    return {};
}
