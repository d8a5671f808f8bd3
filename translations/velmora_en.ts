<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>TAccordage</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Ré grave</source>
        <translation>Drop D</translation>
    </message>
    <message>
        <source>Un demi-ton plus bas</source>
        <translation>Half a step down</translation>
    </message>
    <message>
        <source>Un ton plus bas</source>
        <translation>A whole step down</translation>
    </message>
    <message>
        <source>DADGAD</source>
        <translation>DADGAD</translation>
    </message>
    <message>
        <source>Sol ouvert</source>
        <translation>Open G</translation>
    </message>
    <message>
        <source>Ré ouvert</source>
        <translation>Open D</translation>
    </message>
    <message>
        <source>Do grave</source>
        <translation>Drop C</translation>
    </message>
</context>
<context>
    <name>TDialogueAccordage</name>
    <message>
        <source>Accordage personnalisé</source>
        <translation>Custom tuning</translation>
    </message>
    <message>
        <source>Corde %1</source>
        <translation>String %1</translation>
    </message>
    <message>
        <source>Corde &amp;%1 :</source>
        <translation>String &amp;%1:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TDialogueEntreeMicro</name>
    <message>
        <source>Aucune entrée : seules les sorties sont disponibles.</source>
        <translation>No input: only outputs are available.</translation>
    </message>
    <message>
        <source>Saturation : baissez le gain.</source>
        <translation>Clipping: turn the gain down.</translation>
    </message>
    <message>
        <source>Niveau trop faible : jouez plus fort ou montez le gain.</source>
        <translation>Level too low: play louder or turn the gain up.</translation>
    </message>
    <message>
        <source>Niveau correct.</source>
        <translation>Level right.</translation>
    </message>
    <message>
        <source>Entrée du micro</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>&amp;Entrées :</source>
        <translation>&amp;Inputs:</translation>
    </message>
    <message>
        <source>Entrées du micro</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source> (par défaut)</source>
        <translation> (default)</translation>
    </message>
    <message>
        <source>Niveau :</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Niveau de l&apos;entrée</source>
        <translation>Input level</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFenetreProgres</name>
    <message>
        <source>%1 juste sur %2</source>
        <translation>%1 right of %2</translation>
    </message>
    <message>
        <source>%1 justes sur %2</source>
        <translation>%1 right of %2</translation>
    </message>
    <message>
        <source>L&apos;historique ne peut pas être lu.</source>
        <translation>The history cannot be read.</translation>
    </message>
    <message>
        <source>Progrès</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Réponses justes :</source>
        <translation>Right answers:</translation>
    </message>
    <message>
        <source>Réponses justes : %1 %</source>
        <translation>Right answers: %1 %</translation>
    </message>
    <message>
        <source>aucune réponse</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Aucune réponse</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Réponses justes par jour</source>
        <translation>Right answers per day</translation>
    </message>
    <message>
        <source>Réponses justes</source>
        <translation>Right answers</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Effacer l&apos;historique</source>
        <translation>Clear the history</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>fr_FR</source>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>Réponses justes par jour, %1</source>
        <translation>Right answers per day, %1</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>À revoir : %1</source>
        <translation>To practise: %1</translation>
    </message>
    <message>
        <source>aucune note</source>
        <translation>no note</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>du %1 au %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Réponses : %1    Séquences : %2    Jours : %3</source>
        <translation>Answers: %1    Sequences: %2    Days: %3</translation>
    </message>
    <message>
        <source>Corde %1, case %2 : %3</source>
        <translation>String %1, fret %2: %3</translation>
    </message>
    <message>
        <source>, à revoir</source>
        <translation>, to practise</translation>
    </message>
    <message>
        <source>, aucune réponse</source>
        <translation>, no answer</translation>
    </message>
    <message>
        <source>Exporter l&apos;historique</source>
        <translation>Export the history</translation>
    </message>
    <message>
        <source>Historique exporté.</source>
        <translation>History exported.</translation>
    </message>
    <message>
        <source>L&apos;export a échoué.</source>
        <translation>The export failed.</translation>
    </message>
    <message>
        <source>Effacer toutes les réponses gardées ? Elles seront perdues.</source>
        <translation>Clear every answer kept? They will be lost.</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Historique effacé.</source>
        <translation>History cleared.</translation>
    </message>
    <message>
        <source>L&apos;historique n&apos;a pas pu être effacé.</source>
        <translation>The history could not be cleared.</translation>
    </message>
    <message>
        <source>%1 note sûre</source>
        <translation>sure notes: %1</translation>
    </message>
    <message>
        <source>%1 notes sûres</source>
        <translation>sure notes: %1</translation>
    </message>
    <message>
        <source>Notes sûres</source>
        <translation>Sure notes</translation>
    </message>
    <message>
        <source>%1 : %2 % de réponses justes, %3</source>
        <translation>%1: %2 % right answers, %3</translation>
    </message>
    <message>
        <source>Notes sûres : %1 sur %2</source>
        <translation>Sure notes: %1 of %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Notes faibles inconnues : notes tirées au hasard.</source>
        <translation>Weak notes unknown: notes drawn at random.</translation>
    </message>
    <message>
        <source>juste</source>
        <translation>right</translation>
    </message>
    <message>
        <source>faux</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>Voir</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Cacher</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Progrès indisponible : le programme est incomplet.</source>
        <translation>Progress unavailable: the program is incomplete.</translation>
    </message>
    <message>
        <source>aucun serveur de son ne répond.</source>
        <translation>no sound server answers.</translation>
    </message>
    <message>
        <source>le programme est incomplet.</source>
        <translation>the program is incomplete.</translation>
    </message>
    <message>
        <source>une note est introuvable.</source>
        <translation>a note cannot be found.</translation>
    </message>
    <message>
        <source>une note est illisible.</source>
        <translation>a note cannot be read.</translation>
    </message>
    <message>
        <source>Aucun son : </source>
        <translation>No sound: </translation>
    </message>
    <message>
        <source>Note incertaine : rejouez-la.</source>
        <translation>Unsure note: play it again.</translation>
    </message>
    <message>
        <source>Répondre à la guitare : activé.</source>
        <translation>Answer on the guitar: on.</translation>
    </message>
    <message>
        <source>Répondre à la guitare : désactivé.</source>
        <translation>Answer on the guitar: off.</translation>
    </message>
    <message>
        <source>Aucun micro</source>
        <translation>No microphone</translation>
    </message>
    <message>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Écoute</source>
        <translation>Listening</translation>
    </message>
    <message>
        <source>Micro muet</source>
        <translation>Microphone silent</translation>
    </message>
    <message>
        <source>Écoute impossible.</source>
        <translation>Cannot listen.</translation>
    </message>
    <message>
        <source>Entendu : %1</source>
        <translation>Heard: %1</translation>
    </message>
    <message>
        <source>entrée par défaut</source>
        <translation>default input</translation>
    </message>
    <message>
        <source>Note incertaine :
rejouez-la.</source>
        <translation>Unsure note:
play it again.</translation>
    </message>
    <message>
        <source>Micro : éteint</source>
        <translation>Microphone: off</translation>
    </message>
    <message>
        <source>Micro : %1</source>
        <translation>Microphone: %1</translation>
    </message>
    <message>
        <source>Micro : %1, %2</source>
        <translation>Microphone: %1, %2</translation>
    </message>
    <message>
        <source>Micro : %1, %2 %3</source>
        <translation>Microphone: %1, %2 %3</translation>
    </message>
    <message>
        <source>Corde %1, case %2 : %3</source>
        <translation>String %1, fret %2: %3</translation>
    </message>
    <message>
        <source>Nouvelle séquence</source>
        <translation>New sequence</translation>
    </message>
    <message>
        <source>Ecouter</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Longueur de la séquence</source>
        <translation>Sequence length</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Etendue</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Début de l&apos;étendue</source>
        <translation>Start of the range</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Fin de l&apos;étendue</source>
        <translation>End of the range</translation>
    </message>
    <message>
        <source>Boîte Résultat</source>
        <translation>Result box</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Résultat (Vert = bon   Rouge = faux)</source>
        <translation>Result (Green = right   Red = wrong)</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menu</translation>
    </message>
    <message>
        <source>&amp;Progrès</source>
        <translation>&amp;Progress</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Notation latine</source>
        <translation>Latin &amp;names (do ré mi)</translation>
    </message>
    <message>
        <source>N&amp;otation anglo-saxonne</source>
        <translation>Letter names (&amp;C D E)</translation>
    </message>
    <message>
        <source>&amp;Répondre à la guitare</source>
        <translation>&amp;Answer on the guitar</translation>
    </message>
    <message>
        <source>&amp;Manche de gaucher</source>
        <translation>Left-&amp;handed neck</translation>
    </message>
    <message>
        <source>&amp;Entrée du micro…</source>
        <translation>&amp;Input…</translation>
    </message>
    <message>
        <source>&amp;Cibler mes notes faibles</source>
        <translation>Practise my &amp;weak notes</translation>
    </message>
    <message>
        <source>&amp;Accordage</source>
        <translation>&amp;Tuning</translation>
    </message>
    <message>
        <source>Personnalisé…</source>
        <translation>Custom…</translation>
    </message>
    <message>
        <source>Niveau du micro</source>
        <translation>Microphone level</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>%1, entrée par défaut</source>
        <translation>%1, default input</translation>
    </message>
</context>
<context>
    <name>TJaugeNiveau</name>
    <message>
        <source>%1 : %2 %</source>
        <translation>%1: %2 %</translation>
    </message>
</context>
<context>
    <name>TJournalSqlite</name>
    <message>
        <source>Progrès non enregistré : le dossier des données n&apos;accepte pas d&apos;écriture.</source>
        <translation>Progress not kept: the data folder cannot be written to.</translation>
    </message>
    <message>
        <source>Progrès non enregistré : le disque est plein.</source>
        <translation>Progress not kept: the disk is full.</translation>
    </message>
    <message>
        <source>Progrès non enregistré : le fichier vient d&apos;une version plus récente.</source>
        <translation>Progress not kept: the file comes from a newer version.</translation>
    </message>
    <message>
        <source>Progrès non enregistré : un autre programme bloque le fichier.</source>
        <translation>Progress not kept: another program holds the file.</translation>
    </message>
    <message>
        <source>Fichier de progrès illisible mis de côté : un nouveau commence.</source>
        <translation>Unreadable progress file set aside: a new one begins.</translation>
    </message>
    <message>
        <source>Progrès non enregistré : le fichier de progrès a été déplacé ou remplacé.</source>
        <translation>Progress not kept: the progress file was moved or replaced.</translation>
    </message>
    <message>
        <source>Progrès non enregistré : le fichier de progrès est en erreur.</source>
        <translation>Progress not kept: the progress file is in error.</translation>
    </message>
</context>
</TS>
