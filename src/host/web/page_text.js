// The page's own texts (loading, start screen, fullscreen control, failure) in the page's
// language: the `Language` page parameter when it names one of our seven, else the first of the
// browser's languages we have, else English. The game's own texts come from its art.
"use strict";

(function () {
  // Page parameter name -> language code, in the game's order of languages.
  const NAMES = {
    Spanish: "es", English: "en", Portugues: "pt", Frances: "fr", Aleman: "de", Italiano: "it", Ruso: "ru",
  };

  const TEXTS = {
    loading: {
      es: "Cargando…", en: "Loading…", pt: "Carregando…", fr: "Chargement…", de: "Wird geladen…",
      it: "Caricamento…", ru: "Загрузка…",
    },
    clickToStart: {
      es: "Haz clic para empezar", en: "Click to start", pt: "Clique para começar",
      fr: "Cliquez pour commencer", de: "Klick zum Starten", it: "Clicca per iniziare",
      ru: "Щёлкните, чтобы начать",
    },
    tapToStart: {
      es: "Toca para empezar", en: "Tap to start", pt: "Toque para começar", fr: "Touchez pour commencer",
      de: "Tippen zum Starten", it: "Tocca per iniziare", ru: "Коснитесь, чтобы начать",
    },
    fullscreen: {
      es: "Pantalla completa", en: "Full screen", pt: "Tela cheia", fr: "Plein écran", de: "Vollbild",
      it: "Schermo intero", ru: "Во весь экран",
    },
    turnTitle: {
      es: "Gira el teléfono", en: "Turn your phone", pt: "Gire o telefone", fr: "Tournez votre téléphone",
      de: "Dreh dein Handy", it: "Gira il telefono", ru: "Поверните телефон",
    },
    turnText: {
      es: "La aventura no cabe de pie: tumba el teléfono y seguimos.",
      en: "This adventure won’t fit standing up: tip your phone on its side and off we go.",
      pt: "A aventura não cabe em pé: deite o telefone e seguimos.",
      fr: "L’aventure ne tient pas debout : couchez votre téléphone et c’est reparti.",
      de: "Hochkant passt das Abenteuer nicht rein: leg dein Handy quer, und weiter geht’s.",
      it: "L’avventura in piedi non ci sta: metti il telefono di lato e si riparte.",
      ru: "Стоя приключение не помещается: положите телефон набок — и вперёд.",
    },
    failed: {
      es: "El juego no pudo arrancar:", en: "The game could not start:", pt: "O jogo não conseguiu começar:",
      fr: "Le jeu n’a pas pu démarrer :", de: "Das Spiel konnte nicht starten:",
      it: "Il gioco non è riuscito a partire:", ru: "Игра не смогла запуститься:",
    },
  };

  // "de-AT" -> "de"; a code we do not have (or "den") -> null.
  function codeOf(tag) {
    const m = /^([a-z]{2})(?:$|[^a-z])/i.exec(String(tag || ""));
    if (!m) return null;
    const c = m[1].toLowerCase();
    return Object.values(NAMES).includes(c) ? c : null;
  }

  function pageLanguage(search, browserLanguages) {
    let name = null;
    try {
      name = new URLSearchParams(search).get("Language");
    } catch (e) { /* a broken query names no language */ }
    if (name !== null && Object.prototype.hasOwnProperty.call(NAMES, name)) return NAMES[name];
    for (const tag of browserLanguages) {
      const c = codeOf(tag);
      if (c) return c;
    }
    return "en";
  }

  const browser = [];
  if (navigator.languages) for (const l of navigator.languages) browser.push(String(l));
  if (navigator.language) browser.push(String(navigator.language));
  const language = pageLanguage(window.location.search, browser);

  window.VantorPageText = {
    language,
    pageLanguage, // for the tests
    text(key) {
      const t = TEXTS[key];
      return t ? t[language] || t.en : "";
    },
  };
})();
