#include "interfaces/tops/fenster/ftopsliste.h"

#include <QBoxLayout>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

namespace {

const QString kLeer = QStringLiteral("Es wurden keine Tops-Aufträge ermittelt.\nBitte starten Sie gegebenenfalls die "
                                     "Aktualisierung.");

} // namespace

TFTopsAuftrag_Liste::TFTopsAuftrag_Liste(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFTopsAuftrag_Liste"), QStringLiteral("Liste der Tops-Aufträge"),
                     QStringLiteral("Stellt eine Liste der Tops-Aufträge zur Verfügung. Es werden die letzten 100 "
                                    "Tops-Aufträge aufgelistet. Zur Auflistung aller Tops-Aufträge klicken Sie bitte auf "
                                    "\"Alle Tops-Aufträge auflisten\"."));
    resize(700, 500);
    Auswahl_Einrichten(false, QString(), kLeer, "btn_Uebernehmen", "btn_Abbrechen");
    Schluessel_Setzen(QStringLiteral("TOPSAUFKOPF"), QStringLiteral("AUFTRAGNR"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Tops-\nAuftrags-\nnummer"));
    Spalte(QStringLiteral("GRUPPENBEZEICHNUNG"), QStringLiteral("Materialgruppe"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("BENUTZER"), QStringLiteral("Anwender"));
    Spalte(QStringLiteral("PROGRAMMIERT"), QStringLiteral("Tops-Auftrag ist\nprogrammiert"));
    btn_AlleAuflisten = fensterbau::knopf(this, QStringLiteral("btn_AlleAuflisten"),
                                          QStringLiteral("Alle Tops-Aufträge auflisten"));
    Knopfleiste()->insertWidget(0, btn_AlleAuflisten);
    connect(btn_AlleAuflisten, &QPushButton::clicked, this, [this] { _Alle_TA_Auflisten(); });
    // a picker deletes and creates nothing
    Aktion_Anbieten(Action_Loeschen, false);
}

TFTopsAuftrag_Liste::~TFTopsAuftrag_Liste() = default;

bool TFTopsAuftrag_Liste::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    Q_UNUSED(Werte)
    // a head from before the job tables has no mark: it was never programmed
    Sql = QStringLiteral("select %1K.NUMMER, K.AUFTRAGNR, K.DATUM, K.BENUTZER, coalesce(K.PROGRAMMIERT, 'N') as "
                         "PROGRAMMIERT, (select first (1) "
                         "P.GRUPPENBEZEICHNUNG from TOPSAUFPOS P where P.TOPS_AUFTRAGNR = K.AUFTRAGNR) as "
                         "GRUPPENBEZEICHNUNG from TOPSAUFKOPF K order by K.AUFTRAGNR desc")
              .arg(m_alle ? QString() : QStringLiteral("first (100) "));
    return true;
}

void TFTopsAuftrag_Liste::_Alle_TA_Auflisten()
{
    const mv::vcl::WaitCursor warten;
    m_alle = true;
    Aktualisieren();
}

void TFTopsAuftrag_Liste::Auswahl_Abbrechen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty()) {
        mv::vcl::messageDlg(kLeer, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    TFListenfenster::Auswahl_Abbrechen();
}

void TFTopsAuftrag_Liste::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5 && (args.modifiers & Qt::ControlModifier)) {
        args.key = 0;
        _Alle_TA_Auflisten();
        return;
    }
    TFListenfenster::keyDown(args);
}
