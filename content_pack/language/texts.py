"""What the game says and writes: localized strings and spoken phrases.

Each table maps a key to its text in every content language, by its code;
a new language is a column of each table.
"""

from language.languages import CODES, LANGUAGES

# User-interface strings, one file per language. Values never contain a
# double quote, "//" or "/*": the game's parser would cut or skip them.
STRINGS = {
    "Back Button": {
        "en": "Please use the home button on the screen to go back.",
        "fr": "Utilise le bouton maison de l'écran pour revenir en arrière.",
        "es": "Usa el botón de la casa en la pantalla para volver.",
        "pt": "Use o botão da casinha na tela para voltar.",
    },
    "Warning": {"en": "Warning", "fr": "Attention", "es": "Atención", "pt": "Atenção"},
    "Alphabets": {"en": "Alphabet", "fr": "Alphabet", "es": "Alfabeto", "pt": "Alfabeto"},
    "Match Me": {"en": "Match Me", "fr": "Les paires", "es": "Parejas", "pt": "Memória"},
    "Find Me": {"en": "Find Me", "fr": "Trouve-moi", "es": "Encuéntrame", "pt": "Me encontre"},
    "Rate on exit title": {
        "en": "Rate Lettrova", "fr": "Noter Lettrova", "es": "Valora Lettrova", "pt": "Avalie o Lettrova",
    },
    # The store's name is put between these two parts.
    "Rate on exit text1": {
        "en": "If you enjoy Lettrova, please take a moment to rate it on the ",
        "fr": "Si vous aimez Lettrova, prenez un instant pour le noter sur le ",
        "es": "Si te gusta Lettrova, tómate un momento para valorarla en ",
        "pt": "Se você gosta do Lettrova, reserve um momento para avaliá-lo na ",
    },
    "Rate on exit text2": {
        "en": ". Thank you for your support!",
        "fr": ". Merci pour votre soutien !",
        "es": ". ¡Gracias por tu apoyo!",
        "pt": ". Obrigado pelo seu apoio!",
    },
    "Rate on exit yes": {"en": "Rate now", "fr": "Noter", "es": "Valorar", "pt": "Avaliar"},
    "Rate on exit no": {"en": "No, thanks", "fr": "Non merci", "es": "No, gracias", "pt": "Não, obrigado"},
    "Rate on exit cancel": {"en": "Later", "fr": "Plus tard", "es": "Más tarde", "pt": "Mais tarde"},
    "Parents": {"en": "For parents", "fr": "Pour les parents", "es": "Para padres", "pt": "Para os pais"},
    "Parent touch text": {
        "en": "Hold this button for three seconds to open the parents' area.",
        "fr": "Maintenez ce bouton appuyé trois secondes pour ouvrir l'espace parents.",
        "es": "Mantén pulsado este botón tres segundos para abrir la zona de padres.",
        "pt": "Segure este botão por três segundos para abrir a área dos pais.",
    },
    "New game touch title": {"en": "New game", "fr": "Nouveau jeu", "es": "Juego nuevo", "pt": "Jogo novo"},
    "New game touch text": {
        "en": "Hold this button for three seconds to see our new game.",
        "fr": "Maintenez ce bouton appuyé trois secondes pour découvrir notre nouveau jeu.",
        "es": "Mantén pulsado este botón tres segundos para ver nuestro nuevo juego.",
        "pt": "Segure este botão por três segundos para ver o nosso novo jogo.",
    },
    "Tab": {"en": "Parents' area", "fr": "Espace parents", "es": "Zona de padres", "pt": "Área dos pais"},
    "SuggestText": {
        "en": "Have an idea to make the game better? Tell us!",
        "fr": "Une idée pour améliorer le jeu ? Dites-le-nous !",
        "es": "¿Tienes una idea para mejorar el juego? ¡Cuéntanosla!",
        "pt": "Tem uma ideia para melhorar o jogo? Conte para nós!",
    },
    "SuggestBtnText": {"en": "Tell us", "fr": "Écrivez-nous", "es": "Escríbenos", "pt": "Fale conosco"},
    "Back": {"en": "Back", "fr": "Retour", "es": "Volver", "pt": "Voltar"},
    "Title Language": {"en": "Language", "fr": "Langue", "es": "Idioma", "pt": "Idioma"},
    # Each language is named in itself, so a parent finds their own.
    **{lang.name + "Language": {c: lang.own_name for c in CODES} for lang in LANGUAGES},
    "Title Text": {"en": "Text", "fr": "Texte", "es": "Texto", "pt": "Texto"},
    "Show Text": {
        "en": "Show the words", "fr": "Afficher les mots",
        "es": "Mostrar las palabras", "pt": "Mostrar as palavras",
    },
    "Capitalization": {
        "en": "Capital letters", "fr": "Lettres majuscules",
        "es": "Letras mayúsculas", "pt": "Letras maiúsculas",
    },
    "Title Slideshow": {"en": "Slideshow", "fr": "Diaporama", "es": "Presentación", "pt": "Apresentação"},
    "Slideshow": {
        "en": "Turn the pages by itself", "fr": "Tourner les pages tout seul",
        "es": "Pasar las páginas solo", "pt": "Passar as páginas sozinho",
    },
    "Title Sound": {"en": "Sound", "fr": "Son", "es": "Sonido", "pt": "Som"},
    "Play Background Music": {
        "en": "Background music", "fr": "Musique de fond",
        "es": "Música de fondo", "pt": "Música de fundo",
    },
    "Play Pronounciation Sound": {
        "en": "Spoken letters and words", "fr": "Lettres et mots prononcés",
        "es": "Letras y palabras habladas", "pt": "Letras e palavras faladas",
    },
    "Play Alphabate Sound": {
        "en": "Picture sounds", "fr": "Sons des images",
        "es": "Sonidos de las imágenes", "pt": "Sons das imagens",
    },
    "Title Audio": {
        "en": "Letter audio", "fr": "Audio des lettres",
        "es": "Audio de las letras", "pt": "Áudio das letras",
    },
    "matchme_capital": {
        "en": "Capital letters", "fr": "Lettres majuscules",
        "es": "Letras mayúsculas", "pt": "Letras maiúsculas",
    },
    "matchme_small": {
        "en": "Small letters", "fr": "Lettres minuscules",
        "es": "Letras minúsculas", "pt": "Letras minúsculas",
    },
    "matchme_images": {"en": "Pictures", "fr": "Images", "es": "Imágenes", "pt": "Imagens"},
    "matchme_images_n_letters": {
        "en": "Pictures and letters", "fr": "Images et lettres",
        "es": "Imágenes y letras", "pt": "Imagens e letras",
    },
    "matchme_hint": {
        "en": "Cards speak when turned over", "fr": "Les cartes parlent quand on les retourne",
        "es": "Las cartas hablan al girarlas", "pt": "As cartas falam ao serem viradas",
    },
    "matchme_beginner": {"en": "Easy", "fr": "Facile", "es": "Fácil", "pt": "Fácil"},
    "matchme_intermediate": {"en": "Medium", "fr": "Moyen", "es": "Medio", "pt": "Médio"},
    "matchme_advanced": {"en": "Hard", "fr": "Difficile", "es": "Difícil", "pt": "Difícil"},
    "More apps": {"en": "More apps", "fr": "Plus d'applis", "es": "Más aplicaciones", "pt": "Mais aplicativos"},
    # The progress section of the parents' area: a tile per letter, coloured by what the child has
    # done with it; "{n}" is a number.
    "Title Progress": {"en": "Progress", "fr": "Progrès", "es": "Progreso", "pt": "Progresso"},
    "Progress new": {"en": "Not met yet", "fr": "Pas encore vue", "es": "Aún no vista", "pt": "Ainda não vista"},
    "Progress met": {"en": "Met", "fr": "Vue", "es": "Vista", "pt": "Vista"},
    "Progress practised": {"en": "Practised", "fr": "Travaillée", "es": "Practicada", "pt": "Praticada"},
    "Progress mastered": {"en": "Mastered", "fr": "Maîtrisée", "es": "Dominada", "pt": "Dominada"},
    "Progress mix-ups": {
        "en": "Often mixed up:", "fr": "Souvent confondues :",
        "es": "Se confunden a menudo:", "pt": "Confundidas com frequência:",
    },
    "Progress times": {"en": "{n} times", "fr": "{n} fois", "es": "{n} veces", "pt": "{n} vezes"},
    "Progress once": {"en": "once", "fr": "une fois", "es": "una vez", "pt": "uma vez"},
    "Progress start again": {
        "en": "Start again", "fr": "Recommencer", "es": "Empezar de nuevo", "pt": "Começar de novo",
    },
    "Progress start again title": {
        "en": "Start again?", "fr": "Recommencer ?", "es": "¿Empezar de nuevo?", "pt": "Começar de novo?",
    },
    "Progress start again text": {
        "en": "This clears the progress in this language. The other languages keep theirs.",
        "fr": "Ceci efface les progrès dans cette langue. Les autres langues gardent les leurs.",
        "es": "Esto borra el progreso en este idioma. Los demás idiomas conservan el suyo.",
        "pt": "Isto apaga o progresso neste idioma. Os outros idiomas mantêm o deles.",
    },
    "Progress keep": {"en": "Keep", "fr": "Garder", "es": "Conservar", "pt": "Manter"},
    "Progress cancel": {"en": "Cancel", "fr": "Annuler", "es": "Cancelar", "pt": "Cancelar"},
    # The grown-ups' gate before a link out of the game.
    "Gate title": {"en": "For grown-ups", "fr": "Pour les adultes", "es": "Para adultos", "pt": "Para adultos"},
    "Gate text": {
        "en": "This opens a page outside the game.\nTo go on, hold the button for three seconds.",
        "fr": "Ceci ouvre une page hors du jeu.\nPour continuer, maintenez le bouton appuyé trois secondes.",
        "es": "Esto abre una página fuera del juego.\nPara seguir, mantén pulsado el botón tres segundos.",
        "pt": "Isto abre uma página fora do jogo.\nPara continuar, segure o botão por três segundos.",
    },
}

# Spoken phrases: folder under sound/, file-name word, text per language.
GREETING = {
    "en": "Let's learn the alphabet with animals!",
    "fr": "Apprenons l'alphabet avec les animaux !",
    "es": "¡Aprendamos el alfabeto con los animales!",
    "pt": "Vamos aprender o alfabeto com os animais!",
}

# The menu says one of these when Find Me starts; the game's first prompt
# follows 3.1 s later, so each stays well short of that.
FIND_INTRO = {
    "lets_have_fun_with_alphabets": {
        "en": "Let's have fun with the alphabet!",
        "fr": "Amusons-nous avec l'alphabet !",
        "es": "¡Juguemos con el alfabeto!",
        "pt": "Vamos brincar com o alfabeto!",
    },
    "lets_have_fun_with_letters": {
        "en": "Let's have fun with letters!",
        "fr": "Amusons-nous avec les lettres !",
        "es": "¡Juguemos con las letras!",
        "pt": "Vamos brincar com as letras!",
    },
    "touch_the_correct_letter": {
        "en": "Touch the right letter!",
        "fr": "Touche la bonne lettre !",
        "es": "¡Toca la letra correcta!",
        "pt": "Toque na letra certa!",
    },
}

# The letter is spoken right after these, so each must end before its time.
PROMPTS = {
    "dont_forget_we_need": {
        "en": "Don't forget, we need",
        "fr": "N'oublie pas, il nous faut",
        "es": "No olvides la",
        "pt": "Não se esqueça, precisamos do",
    },
    "find": {"en": "Find", "fr": "Trouve", "es": "Busca", "pt": "Ache"},
    "which_one_is_letter": {
        "en": "Which one is the letter",
        "fr": "Où est le",
        "es": "¿Cuál es la letra",
        "pt": "Qual é a letra",
    },
}

# Seconds after a prompt's start at which the game speaks the letter.
PROMPT_DURATIONS = {
    "dont_forget_we_need": {"en": 2.0, "fr": 2.0, "es": 2.0, "pt": 3.0},
    "find": {"en": 1.0, "fr": 1.0, "es": 1.0, "pt": 1.0},
    "which_one_is_letter": {"en": 2.0, "fr": 1.0, "es": 2.0, "pt": 2.0},
}

SUCCESS = {
    "good_thinking": {"en": "Good thinking!", "fr": "Bien réfléchi !", "es": "¡Bien pensado!", "pt": "Bem pensado!"},
    "good_work": {"en": "Good work!", "fr": "Bon travail !", "es": "¡Buen trabajo!", "pt": "Bom trabalho!"},
    "good": {"en": "Good!", "fr": "Bien !", "es": "¡Bien!", "pt": "Boa!"},
    "great_going": {"en": "Great going!", "fr": "Super, continue !", "es": "¡Vas genial!", "pt": "Mandou bem!"},
    "impressive": {"en": "Impressive!", "fr": "Impressionnant !", "es": "¡Impresionante!", "pt": "Impressionante!"},
    "nice_work": {"en": "Nice work!", "fr": "Beau travail !", "es": "¡Qué buen trabajo!", "pt": "Belo trabalho!"},
    "oh_yeah": {"en": "Oh yeah!", "fr": "Oh oui !", "es": "¡Oh, sí!", "pt": "Oh, sim!"},
    "perfect": {"en": "Perfect!", "fr": "Parfait !", "es": "¡Perfecto!", "pt": "Perfeito!"},
    "right_on": {"en": "Right on!", "fr": "Exactement !", "es": "¡Eso es!", "pt": "Isso mesmo!"},
    "superb": {"en": "Superb!", "fr": "Superbe !", "es": "¡Estupendo!", "pt": "Maravilha!"},
    "sweet": {"en": "Sweet!", "fr": "Génial !", "es": "¡Genial!", "pt": "Legal!"},
    "thats_right": {"en": "That's right!", "fr": "C'est ça !", "es": "¡Así es!", "pt": "Está certo!"},
    "very_good": {"en": "Very good!", "fr": "Très bien !", "es": "¡Muy bien!", "pt": "Muito bem!"},
    "way_to_go": {"en": "Way to go!", "fr": "Bravo !", "es": "¡Así se hace!", "pt": "É isso aí!"},
    "well_done": {"en": "Well done!", "fr": "Bien joué !", "es": "¡Bien hecho!", "pt": "Parabéns!"},
    "you_are_smart": {"en": "You are smart!", "fr": "Quelle intelligence !", "es": "¡Qué inteligente!", "pt": "Que inteligente!"},
    "you_did_it": {"en": "You did it!", "fr": "Tu as réussi !", "es": "¡Lo lograste!", "pt": "Você conseguiu!"},
    "youre_good": {"en": "You're good!", "fr": "Quel talent !", "es": "¡Qué bien lo haces!", "pt": "Você manda bem!"},
}

# Said after a wrong letter: gentle, and each asks for another go.
FAILURE = {
    "give_it_another_try": {"en": "Give it another try!", "fr": "Essaie encore une fois !", "es": "¡Inténtalo otra vez!", "pt": "Tente outra vez!"},
    "look_again": {"en": "Look again!", "fr": "Regarde encore !", "es": "¡Mira otra vez!", "pt": "Olhe de novo!"},
    "no": {"en": "Not that one, try again!", "fr": "Pas celle-là, essaie encore !", "es": "Esa no, ¡prueba otra vez!", "pt": "Essa não, tente de novo!"},
    "not_this_one": {"en": "Not this one. Try another!", "fr": "Pas celle-ci, essaie une autre !", "es": "Esta no, ¡prueba otra!", "pt": "Essa não, tente outra!"},
    "oh_no": {"en": "Oh! Let's try again!", "fr": "Oh ! On essaie encore ?", "es": "¡Oh! ¡Probemos otra vez!", "pt": "Oh! Vamos tentar de novo!"},
    "oh_oh": {"en": "Uh-oh! Try again!", "fr": "Oh oh ! Essaie encore !", "es": "¡Oh, oh! ¡Otra vez!", "pt": "Oh, oh! De novo!"},
    "oops": {"en": "Oops! Try again!", "fr": "Oups ! Essaie encore !", "es": "¡Uy! ¡Prueba otra vez!", "pt": "Opa! Tente de novo!"},
    "sorry": {"en": "Nearly! Try again!", "fr": "Presque ! Essaie encore !", "es": "¡Casi! ¡Prueba otra vez!", "pt": "Quase! Tente de novo!"},
    "think_again": {"en": "Think again!", "fr": "Réfléchis encore !", "es": "¡Piénsalo otra vez!", "pt": "Pense de novo!"},
    "try_again": {"en": "Try again!", "fr": "Essaie encore !", "es": "¡Prueba otra vez!", "pt": "Tente de novo!"},
}

COMPLETION = {
    "exceptional": {"en": "Exceptional!", "fr": "Exceptionnel !", "es": "¡Excepcional!", "pt": "Excepcional!"},
    "hurray": {"en": "Hooray!", "fr": "Hourra !", "es": "¡Hurra!", "pt": "Viva!"},
    "keep_it_up": {"en": "Keep it up!", "fr": "Continue comme ça !", "es": "¡Sigue así!", "pt": "Continue assim!"},
    "nicely_done": {"en": "Nicely done!", "fr": "Très bien fait !", "es": "¡Muy bien hecho!", "pt": "Ficou ótimo!"},
    "you_did_really_well": {"en": "You did really well!", "fr": "C'était vraiment bien !", "es": "¡Lo hiciste muy bien!", "pt": "Você foi muito bem!"},
}

LEVEL_SELECTION = {
    "choose_the_category": {"en": "Choose a level!", "fr": "Choisis un niveau !", "es": "¡Elige un nivel!", "pt": "Escolha um nível!"},
    "alright_lets_go_then": {"en": "Alright, let's go!", "fr": "D'accord, c'est parti !", "es": "¡Muy bien, vamos allá!", "pt": "Certo, vamos lá!"},
}

# "A as in Apple": the word between the letter and its first item.
AS_IN = {"en": "as in", "fr": "comme", "es": "de", "pt": "de"}

# Short text on the new-game button frames.
NEW_GAME_BADGE = {"en": "New game!", "fr": "Nouveau jeu !", "es": "¡Juego nuevo!", "pt": "Jogo novo!"}

# Words the voices misread, respelt so that they sound right.
SPOKEN_AS = {
    # One compound word, stressed on "ice" as it is usually said: two stressed words do not fit in "I, as in ...".
    "en": {"Ice cream": "Icecream"},
    "fr": {"Water-polo": "Ouatèrpolo"},
    "es": {"Quiche": "Quich", "Xoloitzcuintle": "Xolo"},  # the name most children know it by
    "pt": {"Waffle": "Uéfou"},
}


def spoken(code, word):
    return SPOKEN_AS.get(code, {}).get(word, word)
