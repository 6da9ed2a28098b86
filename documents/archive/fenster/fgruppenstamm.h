#pragma once
// "DMS - Gruppen-Stamm / Elemente" (TFStamm_Elemente_Gruppen): the master
// groups of the archive in the list, and under it the other master groups
// of the highlighted one with their tick (assigned) and order, saved
// together by "Aktualisieren" of the elements.
#include <QList>

#include "core/forms/listenfenster.h"
#include "documents/archive/daten/gruppenstamm.h"

class TFStamm_Elemente_Gruppen : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFStamm_Elemente_Gruppen(QWidget* owner = nullptr);

    // the groups read again (the elements of the highlighted one with them)
    void _Gruppen_Oeffnen();
    // the elements of the highlighted group read again
    void _Elemente_Laden();
    // the ticks and orders of the highlighted group saved in one go, the
    // lists read again; false (told) when the database refused them: they
    // stay as edited
    bool _Elemente_Speichern();
    // the elements of the highlighted group as last read or saved
    const QList<TDMSElementGruppe>& Elemente() const { return m_elemente; }

    mv::comp::TwowDBGrid* grd_Gruppen;
    QPushButton* btn_GruppenAktualisieren;
    mv::comp::TwowDBGrid* grd_Elemente;
    QPushButton* btn_ElementeAktualisieren;

protected:
    TErgebnis<> Detail_Schreiben(const TZeile& Zeile, TAenderung::Art Art) override;

private:
    std::optional<QList<QVariantMap>> gruppen();
    std::optional<QList<QVariantMap>> elemente(const QString& Stamm);
    // the rows of the grid as elements (the row in edit taken first)
    QList<TDMSElementGruppe> elementeAusGitter();
    TDMSGruppenStamm* m_dienst;
    QList<TDMSElementGruppe> m_elemente;
};
