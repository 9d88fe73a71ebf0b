// `OpenOrganisation`: makes a picked organisation the open one. It sets the shared
// values, closes every table of every window, points the alias `Pavset1` at the
// organisation's folder and brings the folder's tables up to the catalogue. The
// window only shows the progress caption; the cursor and the caption are put back
// however the opening ends.
#pragma once
#include "store/table.h"
#include "ui/levels.h"

#include <QString>
#include <functional>
#include <string>

namespace app {

inline constexpr const char* organisationAlias = "Pavset1";

// Leaving the organisation: the alias goes, if the engine knows it.
void dropOrganisationAlias();

class OpeningProgress {
public:
    virtual ~OpeningProgress() = default;
    virtual void showProgress(const QString& caption) = 0;   // painted at once
    virtual void hideProgress() = 0;
};

enum class OpeningResult { Opened, AliasRefused };

// Registers the alias on the folder for this run; throws EngineError when refused.
using AliasRegistration = std::function<void(const std::string& alias, const std::string& folder)>;

class OrganisationOpening {
public:
    // `filesData` is the main window's Table1: closed at the start, and left open on
    // FilesData by the catalogue. The alias goes to the engine unless a test
    // passes a registration that refuses.
    OrganisationOpening(OpeningProgress& progress, store::Table& filesData, AliasRegistration registerAlias = {});

    // "Error creating Alias" is shown and AliasRefused returned when the engine
    // refuses the alias. An engine error while the catalogue is applied propagates,
    // after the cursor and the caption are put back.
    OpeningResult open(const ui::LevelInfo& level, const std::string& name);

private:
    OpeningProgress& m_progress;
    store::Table& m_filesData;
    AliasRegistration m_registerAlias;
};

}
