// ecoute_atspi: what a screen reader is told of notifications and of text fields taking the
// focus. Prints "pret" once listening, then one line per notification shown: its accessible
// name; and one line per text field focused: "texte <name> : <text>", the text being only what
// lies inside the field's runs of text attributes, as Orca reads a line. Runs until killed.

#include <atspi/atspi.h>

#include <algorithm>
#include <cstdio>
#include <string>

static void Evenement(const AtspiEvent* evenement) {
  if (evenement->detail1 == 0) return;  // hidden
  GError* erreur = nullptr;
  const AtspiRole role = atspi_accessible_get_role(evenement->source, &erreur);
  if (erreur != nullptr || role != ATSPI_ROLE_NOTIFICATION) {
    g_clear_error(&erreur);
    return;
  }
  gchar* nom = atspi_accessible_get_name(evenement->source, nullptr);
  printf("%s\n", nom != nullptr ? nom : "");
  fflush(stdout);
  g_free(nom);
}

// Orca splits a line by the runs of text attributes, for their language, and speaks the parts
// that fall inside a run: text outside every run is never said.
static void Focus(const AtspiEvent* evenement) {
  if (evenement->detail1 == 0) return;  // focus lost
  AtspiText* texte = atspi_accessible_get_text_iface(evenement->source);
  if (texte == nullptr) return;
  GError* erreur = nullptr;
  std::string lu;
  const gint n = atspi_text_get_character_count(texte, &erreur);
  for (gint offset = 0; erreur == nullptr && offset < n;) {
    gint debut = 0;
    gint fin = 0;
    if (GHashTable* attributs =
            atspi_text_get_attribute_run(texte, offset, FALSE, &debut, &fin, &erreur)) {
      g_hash_table_unref(attributs);
    }
    if (erreur == nullptr && fin > offset) {
      gchar* partie = atspi_text_get_text(texte, std::max(debut, offset), fin, &erreur);
      if (partie != nullptr) lu += partie;
      g_free(partie);
    }
    offset = std::max(fin, offset + 1);
  }
  gchar* nom = atspi_accessible_get_name(evenement->source, nullptr);
  if (erreur != nullptr) lu = std::string("(error: ") + erreur->message + ")";
  printf("texte %s : %s\n", nom != nullptr ? nom : "", lu.c_str());
  fflush(stdout);
  g_free(nom);
  g_clear_error(&erreur);
  g_object_unref(texte);
}

static bool Ecouter(AtspiEventListenerSimpleCB rappel, const char* evenements) {
  GError* erreur = nullptr;
  AtspiEventListener* ecoute = atspi_event_listener_new_simple(rappel, nullptr);
  if (atspi_event_listener_register(ecoute, evenements, &erreur)) return true;
  fprintf(stderr, "ecoute_atspi: %s\n", erreur != nullptr ? erreur->message : "cannot listen");
  return false;
}

int main() {
  if (atspi_init() < 0) {
    fprintf(stderr, "ecoute_atspi: no accessibility bus\n");
    return 1;
  }
  // As a screen reader does: the name-change events keep libatspi's cache of names up to date.
  if (!Ecouter(Evenement, "object:state-changed:showing") ||
      !Ecouter([](const AtspiEvent*) {}, "object:property-change:accessible-name") ||
      !Ecouter(Focus, "object:state-changed:focused")) {
    return 1;
  }
  printf("pret\n");
  fflush(stdout);
  atspi_event_main();
  return 0;
}
