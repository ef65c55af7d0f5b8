/*
 * Each answer button writes the preference, and the screen is then redrawn from the store rather
 * than from the button pressed. The same redraw runs at start, so an answer from an earlier run
 * shows up with the close button already available.
 */
#include "game/services/ConsentForm.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace squadfire {

void ConsentForm::Describe(sf::ComponentType& t) {
  sf::AddField(t, "allow", &ConsentForm::allow);
  sf::AddField(t, "decline", &ConsentForm::decline);
  sf::AddField(t, "close", &ConsentForm::close);
  sf::AddField(t, "answer", &ConsentForm::answer);
}

void ConsentForm::Started() {
  // The listeners hold a checked reference instead of a bare this, so a click that arrives after
  // the form is gone does nothing.
  sf::Ref<ConsentForm> self(this);
  if (allow)
    allow->AddListener([self] {
      if (self) self->Answer(true);
    });
  if (decline)
    decline->AddListener([self] {
      if (self) self->Answer(false);
    });
  if (close)
    close->AddListener([self] {
      if (self) self->Close();
    });
  ShowStored();
}

void ConsentForm::Answer(bool granted) {
  sf::PrefsStore& prefs = runtime().prefs();
  prefs.SetInt(kConsentKey, granted ? 1 : 0);
  prefs.Flush();
  runtime().trace().Write("consent", {{"granted", granted}});
  ShowStored();
}

void ConsentForm::ShowStored() {
  const sf::PrefsStore& prefs = runtime().prefs();
  // Asked separately because GetInt falls back to 0, which would make a missing answer look like a
  // stored no.
  const bool stored = prefs.HasKey(kConsentKey);
  if (answer) {
    answer->SetText(!stored                             ? ""
                    : prefs.GetInt(kConsentKey, 0) == 1 ? "Saved: ads may be chosen for you."
                                                        : "Saved: ads will not be chosen for you.");
  }
  // Hidden until an answer exists; Answer() comes back through here and reveals it.
  if (close) close->object().SetShown(stored);
}

void ConsentForm::Close() { runtime().Quit(); }

}  // namespace squadfire
