// The list of the incoming VDA call-offs.
#include "interfaces/edi/fenster/fedivdaabrufliste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/fenster/fedivdaabrufdetail.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

TFEDI_VDA_Lieferabruf_Uebersicht_Eingang::TFEDI_VDA_Lieferabruf_Uebersicht_Eingang(QWidget* owner)
    : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFEDI_VDA_Lieferabruf_Uebersicht_Eingang"),
                     QStringLiteral("EDI-VDA - Lieferabruf (Eingang)"),
                     QStringLiteral("Übersicht der offenen, noch zu verarbeitenden EDI-VDA-Lieferabruf (Eingang)."));
    resize(1000, 600);
    Abfrage_Setzen(QStringLiteral("select distinct ei.nummer, ei.datum_eingang, es.status_text, ei.edi_vda_sofortabruf, "
                                  "ei.edi_vda_rueckstand, ei.edi_vda_kein_bedarf, ei.daten_xml, ei.daten_json, "
                                  "ei.daten_edi, ed511.nummer as ed511_nummer, ed512.mv_kundennr, kun.name, "
                                  "kun.bezeichnung, kun.plz_ort from edi_transfer_in ei left outer join edi_status es on "
                                  "(es.status_nr = ei.status_nr) left outer join edi_vda_delfor_511 ed511 on "
                                  "(ed511.nummer_edi_in = ei.nummer) left outer join edi_vda_delfor_512 ed512 on "
                                  "(ed512.NUMMER_511 = ed511.nummer) left outer join KUNDEN kun on (kun.KUNDENNR = "
                                  "ed512.mv_kundennr)"),
                   QStringLiteral("ei.nummer > 0"));
    Schluessel_Setzen(QStringLiteral("EDI_TRANSFER_IN"), QStringLiteral("NUMMER"));
    for (QAction* a : {Action_Neu, Action_Aendern, Action_Loeschen})
        Aktion_Anbieten(a, false);
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"), 8);
    Spalte(QStringLiteral("DATUM_EINGANG"), QStringLiteral("Datum Eingang"), 16);
    Spalte(QStringLiteral("STATUS_TEXT"), QStringLiteral("Status"), 20);
    Spalte(QStringLiteral("EDI_VDA_SOFORTABRUF"), QStringLiteral("Sofortabruf"));
    Spalte(QStringLiteral("EDI_VDA_RUECKSTAND"), QStringLiteral("Rückstand"));
    Spalte(QStringLiteral("EDI_VDA_KEIN_BEDARF"), QStringLiteral("Kein Bedarf"));
    Spalte(QStringLiteral("MV_KUNDENNR"), QStringLiteral("Kunden-Nr."));
    Spalte(QStringLiteral("NAME"), QStringLiteral("Name"), 24);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 20);
    Spalte(QStringLiteral("PLZ_ORT"), QStringLiteral("PLZ / Ort"), 20);
    Spalte(QStringLiteral("ED511_NUMMER"), QStringLiteral("Übertragung"));
    Sortierung(QStringLiteral("Nummer"), QStringLiteral("ei.nummer desc, ei.datum_eingang desc"));
    Anzahl_Anzeigen(QStringLiteral("Lieferabrufe [Anzahl: %1]"));

    ed_KundenNr = benannt(new QLineEdit(this), "ed_KundenNr");
    ed_KundenNr->setClearButtonEnabled(true);
    cb_Nur_Sofortabruf = benannt(new QCheckBox(QStringLiteral("Nur Sofortabruf"), this), "cb_Nur_Sofortabruf");
    cb_Nur_Rueckstand = benannt(new QCheckBox(QStringLiteral("Nur Rückstand"), this), "cb_Nur_Rueckstand");
    cb_Nur_Kein_Bedarf = benannt(new QCheckBox(QStringLiteral("Nur Kein Bedarf"), this), "cb_Nur_Kein_Bedarf");
    cb_Nur_Erledigte = benannt(new QCheckBox(QStringLiteral("Nur Erledigte"), this), "cb_Nur_Erledigte");
    Filterfeld(QStringLiteral("Kunden Nr."), ed_KundenNr);
    for (QCheckBox* c : {cb_Nur_Sofortabruf, cb_Nur_Rueckstand, cb_Nur_Kein_Bedarf, cb_Nur_Erledigte})
        Filterfeld(QString(), c);
    Zuruecksetzen_Anbieten();

    btn_Oeffnen = fensterbau::knopf(this, "btn_Oeffnen", QStringLiteral("Öffnen"));
    btn_Erledigt_Setzen = fensterbau::knopf(this, "btn_Erledigt_Setzen", QStringLiteral("Erledigt setzen"));
    Knopfleiste()->insertWidget(0, btn_Oeffnen);
    Knopfleiste()->insertWidget(1, btn_Erledigt_Setzen);
    connect(btn_Oeffnen, &QPushButton::clicked, this, [this] { Oeffnen(); });
    connect(btn_Erledigt_Setzen, &QPushButton::clicked, this, [this] { Erledigt_Setzen(); });
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { Oeffnen(); }); };
}

bool TFEDI_VDA_Lieferabruf_Uebersicht_Eingang::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // the customer number is a number: anything else is refused before the
    // list is read
    const QString kunde = ed_KundenNr->text().trimmed();
    bool zahl = true;
    if (!kunde.isEmpty())
        kunde.toInt(&zahl);
    if (!zahl) {
        mv::vcl::messageDlg(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(kunde), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
    return TFListenfenster::Abfrage_Bilden(Sql, Werte);
}

void TFEDI_VDA_Lieferabruf_Uebersicht_Eingang::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // open: received (500), in work (580) or faulty (599); done: 590
    Sql << (cb_Nur_Erledigte->isChecked() ? QStringLiteral("ei.status_nr = 590")
                                          : QStringLiteral("(ei.status_nr = 500 or ei.status_nr = 580 or ei.status_nr = 599)"));
    Sql << QStringLiteral("ei.sy_geloescht = 'N' and es.status_typ = 'E' and ei.edi_typ = 'VDA'");
    const QString kunde = ed_KundenNr->text().trimmed();
    if (!kunde.isEmpty()) {
        Sql << QStringLiteral("kun.KUNDENNR = :kundennr");
        Werte.insert(QStringLiteral("kundennr"), QString::number(kunde.toInt()));
    }
    if (cb_Nur_Sofortabruf->isChecked())
        Sql << QStringLiteral("ei.edi_vda_sofortabruf = 'J'");
    if (cb_Nur_Rueckstand->isChecked())
        Sql << QStringLiteral("ei.edi_vda_rueckstand = 'J'");
    if (cb_Nur_Kein_Bedarf->isChecked())
        Sql << QStringLiteral("ei.edi_vda_kein_bedarf = 'J'");
}

void TFEDI_VDA_Lieferabruf_Uebersicht_Eingang::Oeffnen()
{
    if (grd_Liste->Count() == 0)
        return;
    const TZeile z = Aktuelle_Zeile();
    auto* f = new TFEDI_VDA_Lieferabruf_Detail_Eingang(_Hauptfenster());
    f->_Oeffnen(z.value(QStringLiteral("ED511_NUMMER")).toInt(), z.value(QStringLiteral("NUMMER")).toInt());
    f->show();
}

void TFEDI_VDA_Lieferabruf_Uebersicht_Eingang::Erledigt_Setzen()
{
    if (grd_Liste->Count() == 0)
        return;
    const int nr = Aktuelle_Zeile().value(QStringLiteral("NUMMER")).toInt();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den VDA-Eingang mit der Nummer %1 auf erledigt setzen?").arg(nr),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(_Dienst_Der_Anwendung(DM_EDI)._Setzte_Status_EDI_Transfer_In(nr, 590),
                         QStringLiteral("TDM_EDI._Setzte_Status_EDI_Transfer_In")))
        Aktualisieren();
}
