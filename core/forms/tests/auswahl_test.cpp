// A list window of the kit as a picker: the rows it hands back, typed for a
// caller that reaches it by class; its filter controls of any kind with
// "Filter zurücksetzen", the row count, the statement of a service, the
// column title that opens a record, F5, and the rights of "Übernehmen".
#include "kitfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/forms/auswahl.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// the row type a caller reads, as a picking area declares it beside its service
struct TKitKundeGewaehlt {
    int Nummer = 0;
    QString Name;
    double Betrag = 0;
    static TKitKundeGewaehlt ausZeile(const TZeile& z)
    {
        return {z.value(QStringLiteral("NUMMER")).toInt(), z.value(QStringLiteral("NAME")).toString(),
                z.value(QStringLiteral("BETRAG")).toDouble()};
    }
};

// a picker of customers: several may be ticked, the name is handed back too
class TFKitAuswahl : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitAuswahl(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitAuswahl", "Kundenauswahl");
        Auswahl_Einrichten(true, "NAME", "Keine Kunden gefunden.");
        Abfrage_Setzen("select K.* from KITKUNDE K");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NUMMER", "Nr.");
        Spalte("NAME", "Name");
        Spalte("BETRAG", "Umsatz");
        Sortierung("Name", "K.NAME");
        ed_Ort = new QLineEdit;
        ed_Ort->setObjectName(QStringLiteral("ed_Ort"));
        Filterfeld("Ort", ed_Ort);
        cb_Gross = new QCheckBox(QStringLiteral("nur über 10"));
        cb_Gross->setObjectName(QStringLiteral("cb_Gross"));
        Filterfeld(QString(), cb_Gross, true);
        cbx_Name = new QComboBox;
        cbx_Name->setObjectName(QStringLiteral("cbx_Name"));
        cbx_Name->addItems({QStringLiteral("alle"), QStringLiteral("A…")});
        Filterfeld("Name", cbx_Name, true);
        Zuruecksetzen_Anbieten();
        Anzahl_Anzeigen("Kunden [Anzahl: %1]");
        Spalte_Oeffnet("NAME", [this](const QString& name) { geoeffnet << name; });
    }
    QLineEdit* ed_Ort;
    QCheckBox* cb_Gross;
    QComboBox* cbx_Name;
    QStringList geoeffnet;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override
    {
        if (!ed_Ort->text().isEmpty()) {
            Sql << QStringLiteral("K.ORT = :ORT");
            Werte.insert(QStringLiteral("ORT"), ed_Ort->text());
        }
        if (cb_Gross->isChecked())
            Sql << QStringLiteral("K.BETRAG > 10");
        if (cbx_Name->currentIndex() == 1)
            Sql << QStringLiteral("K.NAME starting with 'A'");
    }
};

// a list whose statement a service builds
class TFKitDienstListe : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitDienstListe(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitDienstListe", "Große Kunden");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NAME", "Name");
    }
    double Grenze = 10;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override
    {
        Sql = QStringLiteral("select K.NUMMER, K.NAME from KITKUNDE K where K.BETRAG > :GRENZE order by K.NAME");
        Werte.insert(QStringLiteral("GRENZE"), Grenze);
        return true;
    }
};

// one class for both: a picker when shown modally, else a window of the
// main menu whose "Übernehmen" opens the customer
class TFKitKundenwahl : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFKitKundenwahl(QWidget* owner = nullptr) : TFListenfenster(owner)
    {
        Liste_Einrichten("TFKitKundenwahl", "Kunden");
        Auswahl_Einrichten(false, "NAME", QString());
        Auswahl_Nur_Modal();
        Abfrage_Setzen("select K.* from KITKUNDE K", "K.NUMMER > 0");
        Schluessel_Setzen("KITKUNDE", "NUMMER");
        Spalte("NAME", "Name");
        Sortierung("Name", "K.NAME");
        Aktion_Anbieten(Action_Loeschen, false);
    }

protected:
    void Satz_Aendern(const QString& Schluessel) override { geoeffnet << Schluessel; }
    void Geladen() override { Aktion_Freigeben(Action_Uebernehmen, grd_Liste->Count() > 0); }

public:
    QStringList geoeffnet;
};

class AuswahlTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        kunde(QStringLiteral("Müller"), 10.5);
        kunde(QStringLiteral("Adler"), 20);
        kunde(QStringLiteral("Zander"), 30.25);
        kunde(QStringLiteral("Mayer"), 5);
        exec(QStringLiteral("update KITKUNDE set ORT = 'Ravensburg' where NAME = 'Zander'"));
        Formularregister().registrieren<TFKitAuswahl>(QStringLiteral("TFKitAuswahl"));
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        Formularregister().entfernen(QStringLiteral("TFKitAuswahl"));
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        KitTest::TearDown();
    }
    static QStringList namen(const TFListenfenster& f)
    {
        QStringList l;
        for (int i = 0; i < f.grd_Liste->Count(); ++i)
            l << f.grd_Liste->GetAsStringByIndex(i, QStringLiteral("NAME"));
        return l;
    }
};

} // namespace

// The caller reaches the picker by its class and reads typed rows: the
// ticked ones in list order, else the highlighted one; nothing when it was
// cancelled.
TEST_F(AuswahlTest, APickerHandsBackTypedRows)
{
    struct Fall {
        const char* name;
        QStringList ticken;
        const char* markieren;  // the highlighted row
        bool abbrechen;
        QStringList gewaehlt;
    };
    const Fall faelle[] = {
        {"the highlighted row", {}, "Müller", false, {"Müller"}},
        {"ticked rows in list order", {"Zander", "Adler"}, "Zander", false, {"Adler", "Zander"}},
        {"cancelled", {"Adler"}, "Adler", true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            auto& l = dynamic_cast<TFKitAuswahl&>(d);
            // a picker reads its rows when it is shown, with the caller's filters
            EXPECT_EQ(namen(l), (QStringList{"Adler", "Müller", "Zander"}));
            for (const QString& n : f.ticken) {
                ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("NAME"), n));
                l.grd_Liste->SetSelected(true);
            }
            ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("NAME"), QString::fromUtf8(f.markieren)));
            if (f.abbrechen)
                l.btn_Abbrechen->click();
            else
                l.btn_Uebernehmen->click();
        });
        const QList<TKitKundeGewaehlt> gewaehlt = _Auswahl_Zeigen<TKitKundeGewaehlt>(
            QStringLiteral("TFKitAuswahl"), [](mv::vcl::Form& d) { dynamic_cast<TFKitAuswahl&>(d).cb_Gross->setChecked(true); });
        QStringList namenGewaehlt;
        for (const TKitKundeGewaehlt& k : gewaehlt)
            namenGewaehlt << k.Name;
        EXPECT_EQ(namenGewaehlt, f.gewaehlt);
        if (!gewaehlt.isEmpty()) {
            EXPECT_GT(gewaehlt.first().Nummer, 0);
            EXPECT_GT(gewaehlt.first().Betrag, 0);
        }
    }
    // a class the program does not register: the class named, nothing picked
    EXPECT_TRUE(_Auswahl_Zeigen<TKitKundeGewaehlt>(QStringLiteral("TFGibtEsNicht")).isEmpty());
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFGibtEsNicht"))));
}

// The program-wide hand-over strings as every picker fills them; an empty
// list tells the user and hands nothing back.
TEST_F(AuswahlTest, ThePickFillsTheHandOverStringsAndAnEmptyListRefuses)
{
    auto* f = mv::vcl::createForm<TFKitAuswahl>();
    EXPECT_EQ(f->formStyle(), mv::vcl::FormStyle::Normal);
    EXPECT_TRUE(f->btn_Schliessen->isHidden());
    f->show();
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Zander")));
    f->Uebernehmen();
    EXPECT_EQ(f->modalResult(), mv::vcl::mrOk);
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("3"));
    EXPECT_EQ(_Auswahl_Von(f).Name, QStringLiteral("Zander"));
    EXPECT_EQ(f->Auswahl_Zeilen().size(), 1);
    // the choice is the picker's own, for the caller that opened it
    EXPECT_TRUE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("3"));
    EXPECT_EQ(_Auswahl_Von(f).Name, QStringLiteral("Zander"));

    f->show();
    // shown again: the earlier choice is gone
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    f->ed_Ort->setText(QStringLiteral("Paris"));
    f->Aktualisieren();
    Auswahl_Nummer.clear();
    f->btn_Uebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Keine Kunden gefunden."));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    f->Auswahl_Abbrechen();
    EXPECT_TRUE(f->Auswahl_Zeilen().isEmpty());
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    f->free();
}

TEST_F(AuswahlTest, FilterControlsOfAnyKindAndTheirReset)
{
    auto* f = mv::vcl::createForm<TFKitAuswahl>();
    f->show();
    EXPECT_EQ(namen(*f), (QStringList{"Adler", "Mayer", "Müller", "Zander"}));
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("Kunden [Anzahl: 4]"));
    // a control that reloads at once, one that waits for Enter
    f->cb_Gross->setChecked(true);
    EXPECT_EQ(namen(*f), (QStringList{"Adler", "Müller", "Zander"}));
    f->cbx_Name->setCurrentIndex(1);
    EXPECT_EQ(namen(*f), QStringList{"Adler"});
    f->ed_Ort->setText(QStringLiteral("Ravensburg"));
    EXPECT_EQ(namen(*f), QStringList{"Adler"});
    emit f->ed_Ort->returnPressed();
    EXPECT_TRUE(namen(*f).isEmpty());
    EXPECT_EQ(f->lbl_Anzahl->text(), QStringLiteral("Kunden [Anzahl: 0]"));
    // the title of the text control names it
    EXPECT_NE(f->findChild<QLabel*>(QStringLiteral("lbl_ed_Ort")), nullptr);

    f->btn_FilterZuruecksetzen->click();
    EXPECT_TRUE(f->ed_Ort->text().isEmpty());
    EXPECT_FALSE(f->cb_Gross->isChecked());
    EXPECT_EQ(f->cbx_Name->currentIndex(), 0);
    EXPECT_EQ(namen(*f), (QStringList{"Adler", "Mayer", "Müller", "Zander"}));

    // F5 reloads
    kunde(QStringLiteral("Bauer"), 1);
    mv::vcl::sendKeyClick(f->grd_Liste, Qt::Key_F5);
    EXPECT_EQ(f->grd_Liste->Count(), 5);

    // the title of a column opens the value of the highlighted row
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Mayer")));
    f->grd_Liste->OnTitleClick(*f->grd_Liste, QStringLiteral("NAME"));
    f->grd_Liste->OnTitleClick(*f->grd_Liste, QStringLiteral("BETRAG"));
    EXPECT_EQ(f->geoeffnet, QStringList{"Mayer"});
    f->free();
}

TEST_F(AuswahlTest, AListWhoseStatementAServiceBuilds)
{
    auto* f = mv::vcl::createForm<TFKitDienstListe>();
    EXPECT_EQ(namen(*f), (QStringList{"Adler", "Müller", "Zander"}));
    f->Grenze = 25;
    f->Aktualisieren();
    EXPECT_EQ(namen(*f), QStringList{"Zander"});
    // the service's value is bound, never part of the statement
    EXPECT_TRUE(f->Sql().contains(QLatin1String(":GRENZE")));
    // the list still hears its kind of record
    exec(QStringLiteral("update KITKUNDE set BETRAG = 40 where NAME = 'Mayer'"));
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QStringLiteral("4"), TAenderung::Geaendert);
    EXPECT_EQ(namen(*f), (QStringList{"Mayer", "Zander"}));
    f->free();
}

// What the rights took from "Übernehmen" stays refused, also when it runs
// from code or a double click.
TEST_F(AuswahlTest, TheRightsOfTheTakeOver)
{
    auto* f = new TFKitAuswahl;
    // the rights module disables the button when the window is set up
    f->btn_Uebernehmen->setEnabled(false);
    f->afterConstruction();
    f->show();
    EXPECT_FALSE(f->btn_Uebernehmen->isEnabled());
    f->grd_Liste->OnDblClick(*f->grd_Liste);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    f->free();
}

// A picker closed but kept (not freed) hears the notices of its kind while
// it is hidden: it reads nothing then, and reads afresh when it is shown.
TEST_F(AuswahlTest, AClosedPickerReloadsWhenShownAgainNotOnANotice)
{
    auto* f = mv::vcl::createForm<TFKitAuswahl>();
    for (const char* wie : {"Abbrechen", "Übernehmen", "hide"}) {
        SCOPED_TRACE(wie);
        f->show();
        const int vorher = f->grd_Liste->Count();
        if (QLatin1String(wie) == QLatin1String("Abbrechen"))
            f->Auswahl_Abbrechen();
        else if (QLatin1String(wie) == QLatin1String("hide"))
            f->hide();
        else
            f->Uebernehmen();
        EXPECT_FALSE(f->isVisible());
        m_boxen->clear();
        kunde(QStringLiteral("Neu"), 1);
        TAenderungsdienst::Instanz().Melden(QStringLiteral("KITKUNDE"), QStringLiteral("9"), TAenderung::Neu);
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->grd_Liste->Count(), vorher);
        f->show();
        EXPECT_EQ(f->grd_Liste->Count(), vorher + 1);
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    }
    f->free();
}

// The picker mode is the opening's: shown modally the list hands back and
// closes, shown as a window it opens the row and stays.
TEST_F(AuswahlTest, OneClassIsAPickerWhenShownModallyAndAWindowOtherwise)
{
    Formularregister().registrieren<TFKitKundenwahl>(QStringLiteral("TFKitKundenwahl"));
    bool warAuswahl = false;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto& l = dynamic_cast<TFKitKundenwahl&>(d);
        warAuswahl = l.Auswahl();
        ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Zander")));
        l.grd_Liste->OnDblClick(*l.grd_Liste);
    });
    const QList<TZeile> gewaehlt = _Auswahl_Zeilen_Zeigen(QStringLiteral("TFKitKundenwahl"));
    EXPECT_TRUE(warAuswahl);
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.first().value(QStringLiteral("NAME")).toString(), QStringLiteral("Zander"));
    Formularregister().entfernen(QStringLiteral("TFKitKundenwahl"));

    auto* f = mv::vcl::createForm<TFKitKundenwahl>();
    f->show();
    EXPECT_FALSE(f->Auswahl());
    EXPECT_EQ(f->formStyle(), mv::vcl::FormStyle::Normal);
    EXPECT_TRUE(f->btn_Loeschen->isHidden());
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Adler")));
    f->btn_Uebernehmen->click();
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NAME"), QStringLiteral("Mayer")));
    f->grd_Liste->OnDblClick(*f->grd_Liste);
    EXPECT_EQ(f->geoeffnet, (QStringList{"2", "4"}));
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("4"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Auswahl_Zeilen().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    f->free();
}

// The window turns "Übernehmen" off on an empty list and on again; what the
// rights turned off stays off.
TEST_F(AuswahlTest, TheWindowTurnsTheTakeOverOffAndOnWithinTheRights)
{
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        auto* f = new TFKitKundenwahl;
        f->btn_Uebernehmen->setEnabled(recht);
        f->afterConstruction();
        f->show();
        EXPECT_EQ(f->btn_Uebernehmen->isEnabled(), recht);
        exec(QStringLiteral("update KITKUNDE set NUMMER = -NUMMER"));
        f->Aktualisieren();
        EXPECT_FALSE(f->btn_Uebernehmen->isEnabled());
        EXPECT_EQ(f->Aktionsrecht(f->Action_Uebernehmen), recht ? 0 : 1);
        exec(QStringLiteral("update KITKUNDE set NUMMER = -NUMMER"));
        f->Aktualisieren();
        EXPECT_EQ(f->btn_Uebernehmen->isEnabled(), recht);
        EXPECT_EQ(f->Aktionsrecht(f->Action_Uebernehmen), recht ? 0 : 1);
        f->free();
    }
}

#include "auswahl_test.moc"
