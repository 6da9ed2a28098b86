#include "communication/contacts/fenster/faktionen_uebersicht.h"

#include <QComboBox>
#include <QDateEdit>
#include <QIntValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"

using namespace datenzugriff;

namespace {

// "name TAB number" lines of a select of name and number
QStringList namensliste(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {})
{
    QStringList l;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t, sql, werte);
    for (q->open(); !q->eof(); q->next())
        l << q->field(0).asString().trimmed() + QLatin1Char('\t') + q->field(1).asString().trimmed();
    q->close();
    ta.festschreiben();
    return l;
}

void auswahlFuellen(QComboBox* c, const QStringList& zeilen)
{
    c->clear();
    for (const QString& z : zeilen)
        c->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), -1).toInt());
    c->setCurrentIndex(-1);
}

int wahl(const QComboBox* c)
{
    return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
}

QDate datum(const QDateEdit* e)
{
    return e->date() == e->minimumDate() ? QDate() : e->date();
}

} // namespace

TFAktionen_Uebersicht::TFAktionen_Uebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAktionen_Uebersicht"), QStringLiteral("Übersicht über Aktionen"));
    Schluessel_Setzen(QStringLiteral("AKTIONEN"), QStringLiteral("NUMMER"));
    Spalte(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Spalte(QStringLiteral("BETREFF"), QStringLiteral("Betreff"));
    Spalte(QStringLiteral("AKTIONSARTBEZ"), QStringLiteral("Aktionsart"));
    Spalte(QStringLiteral("KUNDENSUCHNAME"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("LIEFERANTENSUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("ANSPRECHPARTNERNAME"), QStringLiteral("Ansprechpartner"));
    Spalte(QStringLiteral("ZUSTAENDIGERNAME"), QStringLiteral("Zuständiger"));
    Spalte(QStringLiteral("AKTIONSSTATUSBEZ"), QStringLiteral("Status"));
    Spalte(QStringLiteral("SY_ERFASST_VON"), QStringLiteral("Erfasst von"));
    const auto datumFeld = [this](const char* name) {
        auto* e = new QDateEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setCalendarPopup(true);
        e->setSpecialValueText(QStringLiteral(" "));
        e->setMinimumDate(QDate(1900, 1, 1));
        e->setDate(e->minimumDate());
        return e;
    };
    ed_Von = datumFeld("ed_Von");
    ed_Bis = datumFeld("ed_Bis");
    const auto nummer = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QIntValidator(0, 999999999, e));
        // a typed number empties both contact filters
        connect(e, &QLineEdit::textEdited, this, [this] {
            cb_AnsprechpartnerK->setCurrentIndex(-1);
            cb_AnsprechpartnerL->setCurrentIndex(-1);
        });
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
        return e;
    };
    const auto auswahl = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    // the contacts of the entered customer or supplier (all without a
    // number), read when the list drops down
    cb_AnsprechpartnerK = fensterbau::aufklapp<QComboBox>(
        this, "cb_AnsprechpartnerK", [this] { mv::vcl::guarded([this] { _Ansprechpartner_Fuellen(true); }); });
    cb_AnsprechpartnerL = fensterbau::aufklapp<QComboBox>(
        this, "cb_AnsprechpartnerL", [this] { mv::vcl::guarded([this] { _Ansprechpartner_Fuellen(false); }); });
    ed_KundenNr = nummer("ed_KundenNr");
    ed_LieferantenNr = nummer("ed_LieferantenNr");
    cb_Zustaendiger = auswahl("cb_Zustaendiger");
    cb_Richtung = auswahl("cb_Richtung");
    cb_Richtung->addItem(QStringLiteral("Eingehend"), 0);
    cb_Richtung->addItem(QStringLiteral("Ausgehend"), 1);
    cb_Richtung->setCurrentIndex(-1);
    cb_Aktionsart = auswahl("cb_Aktionsart");
    cb_Status = auswahl("cb_Status");

    // the filters on the tabs "Sonstige", "Kunde" and "Lieferant", each
    // with its clear button
    tc_Filter = new QTabWidget(this);
    tc_Filter->setObjectName(QStringLiteral("tc_Filter"));
    const auto seite = [this](const QString& titel) {
        auto* w = new QWidget(tc_Filter);
        auto* z = new QHBoxLayout(w);
        tc_Filter->addTab(w, titel);
        return z;
    };
    QHBoxLayout* sonstige = seite(QStringLiteral("Sonstige"));
    QHBoxLayout* kunde = seite(QStringLiteral("Kunde"));
    QHBoxLayout* lieferant = seite(QStringLiteral("Lieferant"));
    const auto feld = [](QHBoxLayout* z, const QString& titel, QWidget* f) {
        if (!titel.isEmpty()) {
            auto* l = new QLabel(titel, f->parentWidget());
            l->setBuddy(f);
            z->addWidget(l);
        }
        z->addWidget(f);
    };
    feld(sonstige, QStringLiteral("Datum von"), ed_Von);
    btn_VonLeeren = leerKnopf(sonstige, "btn_VonLeeren", [this] { ed_Von->setDate(ed_Von->minimumDate()); });
    feld(sonstige, QStringLiteral("bis"), ed_Bis);
    btn_BisLeeren = leerKnopf(sonstige, "btn_BisLeeren", [this] { ed_Bis->setDate(ed_Bis->minimumDate()); });
    feld(sonstige, QStringLiteral("Zuständiger"), cb_Zustaendiger);
    btn_ZustaendigerLeeren = leerKnopf(sonstige, "btn_ZustaendigerLeeren", [this] { cb_Zustaendiger->setCurrentIndex(-1); });
    feld(sonstige, QString(), cb_Richtung);
    feld(sonstige, QStringLiteral("Aktionsart"), cb_Aktionsart);
    // the kind and the direction are cleared together
    btn_AktionsartLeeren = leerKnopf(sonstige, "btn_AktionsartLeeren", [this] {
        cb_Aktionsart->setCurrentIndex(-1);
        cb_Richtung->setCurrentIndex(-1);
    });
    feld(sonstige, QStringLiteral("Status"), cb_Status);
    btn_StatusLeeren = leerKnopf(sonstige, "btn_StatusLeeren", [this] { cb_Status->setCurrentIndex(-1); });
    sonstige->addStretch();
    feld(kunde, QStringLiteral("Kunden-Nr."), ed_KundenNr);
    btn_KundenNrLeeren = leerKnopf(kunde, "btn_KundenNrLeeren", [this] { ed_KundenNr->clear(); });
    feld(kunde, QStringLiteral("Ansprechp."), cb_AnsprechpartnerK);
    btn_AnsprechpartnerKLeeren = leerKnopf(kunde, "btn_AnsprechpartnerKLeeren",
                                           [this] { cb_AnsprechpartnerK->setCurrentIndex(-1); });
    kunde->addStretch();
    feld(lieferant, QStringLiteral("Lieferanten-Nr."), ed_LieferantenNr);
    btn_LieferantenNrLeeren = leerKnopf(lieferant, "btn_LieferantenNrLeeren", [this] { ed_LieferantenNr->clear(); });
    feld(lieferant, QStringLiteral("Ansprechp."), cb_AnsprechpartnerL);
    btn_AnsprechpartnerLLeeren = leerKnopf(lieferant, "btn_AnsprechpartnerLLeeren",
                                           [this] { cb_AnsprechpartnerL->setCurrentIndex(-1); });
    lieferant->addStretch();
    tc_Filter->setCurrentIndex(0);
    Filterfeld(QString(), tc_Filter);
    // one contact filter at a time
    connect(cb_AnsprechpartnerK, &QComboBox::activated, this, [this] { cb_AnsprechpartnerL->setCurrentIndex(-1); });
    connect(cb_AnsprechpartnerL, &QComboBox::activated, this, [this] { cb_AnsprechpartnerK->setCurrentIndex(-1); });
    Zuruecksetzen_Anbieten();
    btn_Drucken->hide();
    // actions are deleted in the partner forms, by their deletion mark
    Aktion_Anbieten(Action_Loeschen, false);
}

QPushButton* TFAktionen_Uebersicht::leerKnopf(QBoxLayout* Zeile, const char* Name, std::function<void()> leeren)
{
    QPushButton* b = fensterbau::knopfInZeile(this, Zeile, Name, QStringLiteral("X"), QStringLiteral("Filter leeren"));
    b->setFixedWidth(b->sizeHint().height());
    connect(b, &QPushButton::clicked, this, [leeren = std::move(leeren)] { mv::vcl::guarded(leeren); });
    return b;
}

void TFAktionen_Uebersicht::doShow()
{
    _Auswahllisten_Fuellen();
    _Ansprechpartner_Fuellen(true);
    _Ansprechpartner_Fuellen(false);
    TFListenfenster::doShow();
}

void TFAktionen_Uebersicht::_Auswahllisten_Fuellen()
{
    try {
        auswahlFuellen(cb_Zustaendiger, namensliste(ta_Liste, QStringLiteral("select NAME, NUMMER from USERDATEN order by NAME")));
        auswahlFuellen(cb_Aktionsart,
                namensliste(ta_Liste, QStringLiteral("select BEZEICHNUNG, NUMMER from AKTIONSARTEN order by BEZEICHNUNG")));
        auswahlFuellen(cb_Status,
                namensliste(ta_Liste, QStringLiteral("select BEZEICHNUNG, NUMMER from AKTIONSSTATUS order by BEZEICHNUNG")));
    } catch (const std::exception& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden der Aktionen aufgetreten."), e),
                         QStringLiteral("TFAktionen_Uebersicht._Auswahllisten_Fuellen"));
    }
}

void TFAktionen_Uebersicht::_Ansprechpartner_Fuellen(bool Kunde)
{
    // one contact filter at a time
    QComboBox* c = Kunde ? cb_AnsprechpartnerK : cb_AnsprechpartnerL;
    (Kunde ? cb_AnsprechpartnerL : cb_AnsprechpartnerK)->setCurrentIndex(-1);
    const int nr = (Kunde ? ed_KundenNr : ed_LieferantenNr)->text().trimmed().toInt();
    const QVariant gewaehlt = c->currentIndex() < 0 ? QVariant() : c->currentData();
    try {
        QString sql = Kunde ? QStringLiteral("select NAME, NR from ANSPRECH") : QStringLiteral("select NAME, NR from ANSPRECH_LIEF");
        QVariantMap werte;
        if (nr > 0) {
            sql += Kunde ? QStringLiteral(" where KUNDENNR = :NR") : QStringLiteral(" where LIEFERANT = :NR");
            werte.insert(QStringLiteral("NR"), Kunde ? QVariant(QString::number(nr)) : QVariant(nr));
        }
        auswahlFuellen(c, namensliste(ta_Liste, sql + QStringLiteral(" order by NAME"), werte));
        if (gewaehlt.isValid())
            c->setCurrentIndex(c->findData(gewaehlt));
    } catch (const std::exception& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden der Ansprechpartner aufgetreten."), e),
                         Kunde ? QStringLiteral("TFAktionen_Uebersicht.wCBAnsprechpartnerKDropDown")
                               : QStringLiteral("TFAktionen_Uebersicht.wCBAnsprechpartnerLDropDown"));
    }
}

TAktionenFilter TFAktionen_Uebersicht::Filter() const
{
    TAktionenFilter f;
    f.Von = datum(ed_Von);
    f.Bis = datum(ed_Bis);
    f.KundenNr = ed_KundenNr->text().trimmed().toInt();
    f.LieferantenNr = ed_LieferantenNr->text().trimmed().toInt();
    f.Zustaendiger = wahl(cb_Zustaendiger);
    f.Richtung = wahl(cb_Richtung);
    f.Art = wahl(cb_Aktionsart);
    f.AnsprechpartnerKunde = wahl(cb_AnsprechpartnerK);
    f.AnsprechpartnerLieferant = wahl(cb_AnsprechpartnerL);
    f.Status = wahl(cb_Status);
    return f;
}

bool TFAktionen_Uebersicht::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    Sql = _Aktionen_Abfrage(Filter(), Werte);
    return true;
}

void TFAktionen_Uebersicht::Filter_Geleert()
{
    ed_KundenNr->clear();
    ed_LieferantenNr->clear();
    for (QComboBox* c : {cb_Zustaendiger, cb_Richtung, cb_Aktionsart, cb_AnsprechpartnerK, cb_AnsprechpartnerL, cb_Status})
        c->setCurrentIndex(-1);
    ed_Von->setDate(ed_Von->minimumDate());
    ed_Bis->setDate(ed_Bis->minimumDate());
}

void TFAktionen_Uebersicht::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8 && (focusWidget() == ed_KundenNr || focusWidget() == ed_LieferantenNr)) {
        args.handled = true;
        if (focusWidget() == ed_KundenNr) {
            if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen()) {
                cb_AnsprechpartnerK->setCurrentIndex(-1);
                ed_KundenNr->setText(QString::number(k->KundenNr));
            }
        } else if (focusWidget() == ed_LieferantenNr) {
            if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen()) {
                cb_AnsprechpartnerL->setCurrentIndex(-1);
                ed_LieferantenNr->setText(QString::number(l->LiefNr));
            }
        }
        return;
    }
    TFListenfenster::keyDown(args);
}

void TFAktionen_Uebersicht::Satz_Aendern(const QString& Schluessel)
{
    _Aktion_Bearbeiten(Schluessel);
}

void TFAktionen_Uebersicht::_Aktion_Bearbeiten(const QString& Nummer)
{
    const TZeile z = Aktuelle_Zeile();
    if (z.isEmpty() || Nummer.trimmed().isEmpty())
        return;
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFAktion_Bearbeiten"), this);
    if (!f)
        return;
    try {
        const int kunde = z.value(QStringLiteral("KUNDENNUMMER")).toString().trimmed().toInt();
        const int lieferant = z.value(QStringLiteral("LIEFERANTENNUMMER")).toInt();
        f->setProperty("Aktionsarten", namensliste(ta_Liste, QStringLiteral("select BEZEICHNUNG, NUMMER from "
                                                                           "AKTIONSARTEN order by BEZEICHNUNG")));
        f->setProperty("Ansprechpartner",
                       kunde < 1 ? namensliste(ta_Liste,
                                               QStringLiteral("select NAME, NR from ANSPRECH_LIEF where LIEFERANT = :NR "
                                                              "order by NAME"),
                                               {{QStringLiteral("NR"), lieferant}})
                                 : namensliste(ta_Liste,
                                               QStringLiteral("select NAME, NR from ANSPRECH where KUNDENNR = :NR order "
                                                              "by NAME"),
                                               {{QStringLiteral("NR"), QString::number(kunde)}}));
        f->setProperty("Zustaendige", namensliste(ta_Liste, QStringLiteral("select NAME, NUMMER from USERDATEN order by NAME")));
        f->setProperty("Status", namensliste(ta_Liste, QStringLiteral("select BEZEICHNUNG, NUMMER from AKTIONSSTATUS "
                                                                     "order by BEZEICHNUNG")));
        f->setProperty("Aktionsnummer", Nummer.toInt());
        f->setProperty("Partnerart", kunde < 1 ? 2 : 1);
        f->setProperty("Partnernummer", kunde < 1 ? lieferant : kunde);
        for (const char* feld : {"ZUSTAENDIGER", "AKTIONSRICHTUNG", "AKTIONSART", "DATUM", "BETREFF", "TEXT",
                                 "ANSPRECHPARTNER", "STATUS"})
            f->setProperty(feld, z.value(QLatin1String(feld)));
    } catch (const std::exception& e) {
        f->free();
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden der Aktionen aufgetreten."), e),
                         QStringLiteral("TFAktionen_Uebersicht._Aktion_Bearbeiten"));
        return;
    }
    f->showModal();
    f->free();
    Aktualisieren();
}
