// ecoute_atspi: what a screen reader is told of notifications. Prints "pret" once listening,
// then one line per notification shown: its accessible name. Runs until killed.

#include <atspi/atspi.h>

#include <cstdio>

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

int main() {
  if (atspi_init() < 0) {
    fprintf(stderr, "ecoute_atspi: no accessibility bus\n");
    return 1;
  }
  AtspiEventListener* ecoute = atspi_event_listener_new_simple(Evenement, nullptr);
  GError* erreur = nullptr;
  if (!atspi_event_listener_register(ecoute, "object:state-changed:showing", &erreur)) {
    fprintf(stderr, "ecoute_atspi: %s\n", erreur != nullptr ? erreur->message : "cannot listen");
    return 1;
  }
  // As a screen reader does: the name-change events keep libatspi's cache of names up to date.
  AtspiEventListener* noms = atspi_event_listener_new_simple([](const AtspiEvent*) {}, nullptr);
  if (!atspi_event_listener_register(noms, "object:property-change:accessible-name", &erreur)) {
    fprintf(stderr, "ecoute_atspi: %s\n", erreur != nullptr ? erreur->message : "cannot listen");
    return 1;
  }
  printf("pret\n");
  fflush(stdout);
  atspi_event_main();
  return 0;
}
