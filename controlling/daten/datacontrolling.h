#pragma once
// T_dataControlling: the program-wide data of the controlling views: the
// choice lists of their filter items (fixed lists and lists of master
// data, each line a display text, a TAB and a code), the pick-list texts
// made from them, and the three colour palettes of their charts. Made at
// program start without touching the database: the master-data lists are
// read on their first use and on every reload.
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace mv::db {
class Transaction;
}

// one entry of a master-data list; Nummer -1 for the dash, empty and
// heading entries
struct TControllingEintrag {
    QString Text;
    int Nummer = -1;
    QString Abteilung;  // departments and personnel: the department key
    QString Vorname, Nachname;
    QString Art;  // deviation reasons: the kind
};

enum class TControllingPalette { Gruen, Rot, Gelb };

class T_dataControlling : public QObject {
    Q_OBJECT
public:
    static constexpr int kFarben = 30;

    explicit T_dataControlling(QObject* owner = nullptr);
    ~T_dataControlling() override;

    QStringList MonatsListe, KostenartListe, ZeitraumListe, UnternehmensbereichListe, ZeitraumTypListe,
        AbweichungsAnsichtListe, AuswertungsartListe;

    // the master-data lists, read on first use (with the leading dash);
    // errors of the database reach the caller
    const QList<TControllingEintrag>& AbteilungListe();
    const QList<TControllingEintrag>& PersonalListe();
    const QList<TControllingEintrag>& KostenstellenListe();
    const QList<TControllingEintrag>& KostenstellengruppenListe();
    const QList<TControllingEintrag>& AbweichungsgruendeListe();

    // reload one list; with `Strich` it starts with a "-" entry
    void _Abteilungen_Laden(bool Strich);
    void _Personal_Laden(bool Strich);
    void _Kostenstellen_Laden(bool Strich);
    void _Kostenstellengruppen_Laden(bool Strich);
    void _Abweichungsgruende_Laden(bool Strich);

    // the lines of ZeitraumTypListe, CR LF separated; without `Strich` the
    // dash line is left out
    QString _ZeitraumTypen_Text(bool Strich) const;
    // one line per entry: its text, a TAB and its position (Modus 0) or its
    // number (Modus 1); other modes give nothing
    QString _PickList_Personal(int Modus);
    QString _PickList_Kostenstellen(int Modus);
    QString _PickList_Kostenstellengruppen(int Modus);
    QString _PickList_Abweichungsgruende(int Modus);
    // department name, a TAB and the department key
    QString _PickList_Abteilungen();

    // the code of the first line whose display part equals the text (without
    // regard to case); the text in lower case when none does
    static QString _Text_Zu_Code(const QStringList& Liste, const QString& Text);
    // the code of a line's display text, checked against the list: empty
    // when the list has no line with that code
    static QString _Code_Pruefen(const QStringList& Liste, const QString& Code);
    static QString _Liste_Text(const QStringList& Liste);
    // entry 0 to 29 of a palette
    static QColor _Palette(TControllingPalette Palette, int Index);
    // the next index of a running palette index (0 after 29)
    static int _Palette_Weiter(int Index);

    mv::db::Transaction* ta_Temp;

private:
    static QString pickList(const QList<TControllingEintrag>& l, int Modus);

    QList<TControllingEintrag> m_abteilungen, m_personal, m_kostenstellen, m_gruppen, m_gruende;
    bool m_abteilungenGeladen = false, m_personalGeladen = false, m_kostenstellenGeladen = false,
         m_gruppenGeladen = false, m_gruendeGeladen = false;
};

inline T_dataControlling* _dataControlling = nullptr;
