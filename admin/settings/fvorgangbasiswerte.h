#pragma once
// "Grundeinstellungen / Basiswerte Vorgangsverwaltung": the statuses, types
// and capture types of cases (VORGANG_STATUS, VORGANG_TYP,
// VORGANG_TYP_ERFASSUNG) on three tabs. Values are withdrawn ("Gelöscht"),
// never deleted; "System-Vorgabe" adds the built-in values that are missing.
#include "admin/settings/einstellungsseite.h"

class QTabWidget;
namespace Vorgabewerte {
struct TVorgangsliste;
}

class TFSystemEinstellungVorgangBasisWerte : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungVorgangBasisWerte(QWidget* owner = nullptr);

    // list 0 statuses, 1 types, 2 capture types
    void Hinzufuegen(int Liste);
    void Bearbeiten(int Liste);
    void Loeschen(int Liste);
    void System_Vorgabe(int Liste);
    bool _Status_Pruefen(const QString& Name, const QString& Erledigt);
    bool _Typ_Pruefen(const QString& Name);
    bool _TypErfassung_Pruefen(const QString& Name);

    QTabWidget* pc_Basiswerte;

protected:
    void doShow() override;

private:
    const Vorgabewerte::TVorgangsliste& art(int Liste) const;
    void zeileBearbeiten(int Liste, const QVariant& Nummer);
};
