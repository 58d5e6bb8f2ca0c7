// The pier's table of texts. Task TEXTO holds the opening blurb and then the map's region names
// (Washington, the jungle, Area 51, the partner's laboratory); each GAME_OVER_ task holds the
// hint shown for that way of losing: a friendly nudge with a joke, never a scolding.
#include "rooms/prologue/cuarto_muelle_texts.h"

#include "rooms/room_kit.h"

namespace {

struct TableText {
    const char* task;
    rooms::Texts texts;
};

// French keeps a no-break space before ! ? : so the mark never wraps onto a line of its own.
const TableText kPierTexts[] = {
    {"TEXTO",
     {"Una malvada raza alienígena planea apoderarse del planeta. Para detenerla, nuestros dos "
      "héroes tendrán que unir fuerzas... y tratar de no tropezar el uno con el otro. "
      "¡Ayúdalos antes de que sea demasiado tarde!",
      "An evil alien race is plotting to take over the planet. To stop it, our two heroes will "
      "have to join forces... and try not to trip over each other. Help them before it's too "
      "late!",
      "Uma raça alienígena malvada planeja dominar o planeta. Para detê-la, nossos dois heróis "
      "terão de unir forças... e tentar não tropeçar um no outro. Ajude-os antes que seja tarde "
      "demais!",
      "Une race extraterrestre maléfique compte s'emparer de la planète. Pour l'arrêter, nos deux "
      "héros vont devoir unir leurs forces... et tâcher de ne pas se marcher sur les pieds. "
      "Aide-les avant qu'il ne soit trop tard\u00A0!",
      "Eine finstere Alien-Rasse will den Planeten erobern. Um sie aufzuhalten, müssen sich "
      "unsere zwei Helden zusammentun... und dabei möglichst nicht übereinander stolpern. Hilf "
      "ihnen, bevor es zu spät ist!",
      "Una malvagia razza aliena vuole conquistare il pianeta. Per fermarla, i nostri due eroi "
      "dovranno unire le forze... e cercare di non inciampare l'uno sull'altro. Aiutali prima "
      "che sia troppo tardi!",
      "Злобная инопланетная раса задумала захватить планету. Чтобы её остановить, нашим двум "
      "героям придётся объединить усилия... и постараться не споткнуться друг о друга. Помоги "
      "им, пока не стало слишком поздно!"}},
    {"TEXTO",
     {"Washington", "Washington", "Washington", "Washington", "Washington", "Washington",
      "Вашингтон"}},
    {"TEXTO", {"Selva", "Jungle", "Selva", "Jungle", "Dschungel", "Giungla", "Джунгли"}},
    {"TEXTO", {"Área 51", "Area 51", "Área 51", "Zone 51", "Area 51", "Area 51", "Зона 51"}},
    {"TEXTO",
     {"Laboratorio del socio", "Partner's Lab", "Laboratório do parceiro", "Labo du coéquipier",
      "Labor des Partners", "Laboratorio del socio", "Лаборатория напарника"}},

    {"GAME_OVER_ANACONDA1",
     {"Engaña a la anaconda: siempre se enrosca alrededor de su víctima. ¡Que se enrosque en "
      "otra cosa: tú no eres un tronco!",
      "Trick the anaconda: it always coils around its victim. Let it wrap itself around "
      "something else: you're no tree trunk!",
      "Engane a anaconda: ela sempre se enrola na vítima. Que ela se enrole em outra coisa: você "
      "não é um tronco de árvore!",
      "Trompe l'anaconda\u00A0: il s'enroule toujours autour de sa victime. Qu'il s'enroule donc "
      "autour d'autre chose\u00A0: tu n'es pas un tronc d'arbre\u00A0!",
      "Trickse die Anakonda aus: Sie wickelt sich immer um ihr Opfer. Soll sie sich um etwas "
      "anderes wickeln: Du bist doch kein Baumstamm!",
      "Inganna l'anaconda: si avvolge sempre intorno alla sua vittima. Che si avvolga attorno a "
      "qualcos'altro: non sei mica un tronco d'albero!",
      "Обмани анаконду: она всегда обвивается вокруг жертвы. Пусть обовьёт что-нибудь другое: "
      "ты же не бревно!"}},
    {"GAME_OVER_FACHADAOVAL1",
     {"Al impostor no le caes nada bien: procura que no te reconozca. ¡Tu cara es demasiado "
      "famosa!",
      "The impostor can't stand you: make sure he doesn't recognize you. Your face is just too "
      "famous!",
      "O impostor não vai com a sua cara: faça com que ele não reconheça você. Seu rosto é "
      "famoso demais!",
      "L'imposteur ne peut pas te voir en peinture\u00A0: fais en sorte qu'il ne te reconnaisse "
      "pas. Ta tête est bien trop célèbre\u00A0!",
      "Der Hochstapler kann dich nicht ausstehen: Sorg dafür, dass er dich nicht erkennt. Dein "
      "Gesicht ist einfach zu berühmt!",
      "L'impostore non ti sopporta: fa' in modo che non ti riconosca. La tua faccia è fin troppo "
      "famosa!",
      "Самозванец тебя терпеть не может: сделай так, чтобы он тебя не узнал. Уж больно у тебя "
      "знаменитое лицо!"}},
    {"GAME_OVER_AFUERA_LABORATORIO1",
     {"Un movimiento acrobático te llevaría más allá de los perros robot. ¡Sí, aunque tropieces "
      "hasta con el felpudo!",
      "An acrobatic move would get you past the robot dogs. Yes, even if you trip over the "
      "doormat!",
      "Um movimento acrobático faria você passar pelos cães-robôs. Sim, mesmo que você tropece "
      "até no capacho!",
      "Une figure acrobatique te permettrait de passer les chiens robots. Si, si, même toi qui "
      "trébuches sur le paillasson\u00A0!",
      "Mit einer akrobatischen Einlage kämst du an den Roboterhunden vorbei. Ja, auch wenn du "
      "sonst über die Fußmatte stolperst!",
      "Una mossa acrobatica ti farebbe superare i cani robot. Sì, anche se inciampi pure nello "
      "zerbino!",
      "Акробатический трюк поможет проскочить мимо собак-роботов. Да-да, даже если ты "
      "спотыкаешься о коврик у двери!"}},
    {"GAME_OVER_AFUERA_LABORATORIO2",
     {"¡Buen plan! Pero observa mejor a tu alrededor: los detalles son lo tuyo... en teoría.",
      "Good plan! But take a better look around: details are your specialty... in theory.",
      "Bom plano! Mas observe melhor à sua volta: detalhes são a sua especialidade... em teoria.",
      "Bon plan\u00A0! Mais observe mieux autour de toi\u00A0: les détails, c'est ta "
      "spécialité... en théorie.",
      "Guter Plan! Aber schau dich genauer um: Details sind doch dein Fachgebiet... "
      "theoretisch.",
      "Bel piano! Ma guardati intorno con più attenzione: i dettagli sono la tua specialità... "
      "in teoria.",
      "Хороший план! Но присмотрись получше: детали — твоя специальность... теоретически."}},
    {"GAME_OVER_CALLEJON1",
     {"Ese ladrón haría cualquier cosa por un buen botín. Apela a su codicia... ¡y vigila tu "
      "billetera!",
      "That thief would do anything for a good haul. Appeal to his greed... and keep an eye on "
      "your wallet!",
      "Esse ladrão faria qualquer coisa por um bom saque. Apele para a ganância dele... e fique "
      "de olho na carteira!",
      "Ce voleur ferait n'importe quoi pour un beau butin. Joue sur sa cupidité... et surveille "
      "ton portefeuille\u00A0!",
      "Dieser Dieb würde alles für fette Beute tun. Appelliere an seine Gier... und pass auf "
      "deine Brieftasche auf!",
      "Quel ladro farebbe di tutto per un bel bottino. Fai leva sulla sua avidità... e tieni "
      "d'occhio il portafoglio!",
      "Этот воришка на всё готов ради хорошей добычи. Сыграй на его жадности... и держись за "
      "кошелёк!"}},
    {"GAME_OVER_CALLEJON2",
     {"¡Buen plan! Solo te falta un pequeño detalle. Pequeño, pero de esos que lo cambian todo.",
      "Good plan! You're just missing one small detail. Small, but the kind that changes "
      "everything.",
      "Bom plano! Só falta um pequeno detalhe. Pequeno, mas daqueles que mudam tudo.",
      "Bon plan\u00A0! Il ne te manque qu'un petit détail. Petit, mais du genre à tout changer.",
      "Guter Plan! Dir fehlt nur ein winziges Detail. Winzig, aber von der Sorte, die alles "
      "ändert.",
      "Bel piano! Ti manca solo un piccolo dettaglio. Piccolo, ma di quelli che cambiano tutto.",
      "Хороший план! Не хватает одной мелочи. Мелочи, но из тех, что решают всё."}},
    {"GAME_OVER_NAVE_NODRIZA1",
     {"Para que no te atrapen, usa el factor sorpresa. Eres impredecible... hasta para ti "
      "mismo.",
      "To avoid getting caught, use the element of surprise. You're unpredictable... even to "
      "yourself.",
      "Para não ser capturado, use o fator surpresa. Você é imprevisível... até para si mesmo.",
      "Pour ne pas te faire capturer, mise sur l'effet de surprise. Tu es imprévisible... même "
      "pour toi-même.",
      "Damit sie dich nicht schnappen, setz auf den Überraschungseffekt. Du bist "
      "unberechenbar... sogar für dich selbst.",
      "Per non farti catturare, punta sull'effetto sorpresa. Sei imprevedibile... perfino per te "
      "stesso.",
      "Чтобы тебя не схватили, используй эффект неожиданности. Ты непредсказуем... даже для "
      "самого себя."}},
    {"GAME_OVER_NAVE_NODRIZA3",
     {"Buen plan, pero el alienígena va armado y tú no. Y no, apuntar con el dedo no cuenta.",
      "Good plan, but the alien is armed and you're not. And no, pointing your finger doesn't "
      "count.",
      "Bom plano, mas o alienígena está armado e você não. E não, apontar o dedo não conta.",
      "Bon plan, mais l'extraterrestre est armé, et toi non. Et non, pointer ton doigt ne compte "
      "pas.",
      "Guter Plan, aber der Alien ist bewaffnet und du nicht. Und nein, mit dem Finger zielen "
      "zählt nicht.",
      "Bel piano, ma l'alieno è armato e tu no. E no, puntare il dito non vale.",
      "Хороший план, но пришелец вооружён, а ты нет. И нет, палец пистолетом не считается."}},
    {"GAME_OVER_FORTACHON_AHORCA",
     {"¡Buen plan! Pero tienes que actuar más rápido: el fortachón no va a esperar a que "
      "termines de pensarlo.",
      "Good plan! But you need to act faster: the big brute won't wait while you finish "
      "thinking it over.",
      "Bom plano! Mas você precisa agir mais rápido: o brutamontes não vai esperar você terminar "
      "de pensar.",
      "Bon plan\u00A0! Mais il faut agir plus vite\u00A0: le costaud ne va pas attendre que tu "
      "aies fini de réfléchir.",
      "Guter Plan! Aber du musst schneller handeln: Der Muskelprotz wartet nicht, bis du fertig "
      "nachgedacht hast.",
      "Bel piano! Ma devi agire più in fretta: il bestione non aspetterà che tu finisca di "
      "pensarci.",
      "Хороший план! Но действовать надо быстрее: громила не станет ждать, пока ты всё "
      "обдумаешь."}},
    {"GAME_OVER_FORTACHON_DISPARA",
     {"Al fortachón es mejor vencerlo desde lejos. De cerca, sus abrazos duelen bastante.",
      "Better to beat the big brute from a distance. Up close, his hugs really hurt.",
      "Melhor vencer o brutamontes à distância. De perto, os abraços dele doem bastante.",
      "Mieux vaut battre le costaud à distance. De près, ses câlins font très mal.",
      "Den Muskelprotz besiegst du besser aus der Ferne. Aus der Nähe tun seine Umarmungen "
      "ziemlich weh.",
      "Meglio battere il bestione da lontano. Da vicino, i suoi abbracci fanno parecchio male.",
      "Громилу лучше победить издалека. Вблизи его объятия довольно болезненны."}},
    {"GAME_OVER_FORTACHON_AHORCA2",
     {"¡Vas por buen camino! Pero se te escapa un detalle importante. Un buen detective lo "
      "vería... y tú también, seguro.",
      "You're on the right track! But an important detail is slipping past you. A good "
      "detective would spot it... and so will you, surely.",
      "Você está no caminho certo! Mas um detalhe importante está escapando. Um bom detetive "
      "perceberia... e você também, com certeza.",
      "Tu es sur la bonne piste\u00A0! Mais un détail important t'échappe. Un bon détective le "
      "verrait... toi aussi, sûrement.",
      "Du bist auf der richtigen Spur! Aber dir entgeht ein wichtiges Detail. Ein guter "
      "Detektiv würde es sehen... du bestimmt auch.",
      "Sei sulla buona strada! Ma ti sfugge un dettaglio importante. Un bravo detective lo "
      "noterebbe... e anche tu, di sicuro.",
      "Ты на верном пути! Но от тебя ускользает важная деталь. Хороший сыщик её заметит... и ты "
      "тоже, наверняка."}},
    {"GAME_OVER_FORTACHON_AHORCA3",
     {"¡Casi te libras del fortachón! No te rindas ahora: ya le tiemblan las rodillas... ¿o "
      "eran las tuyas?",
      "You're nearly rid of the big brute! Don't give up now: his knees are already shaking... "
      "or were those yours?",
      "Você quase se livrou do brutamontes! Não desista agora: os joelhos dele já estão "
      "tremendo... ou eram os seus?",
      "Tu es presque débarrassé du costaud\u00A0! N'abandonne pas maintenant\u00A0: ses genoux "
      "tremblent déjà... ou c'étaient les tiens\u00A0?",
      "Du hast den Muskelprotz fast erledigt! Gib jetzt nicht auf: Seine Knie zittern schon... "
      "oder waren das deine?",
      "Ti sei quasi liberato del bestione! Non mollare proprio ora: gli tremano già le "
      "ginocchia... o erano le tue?",
      "Ты почти избавился от громилы! Не сдавайся: у него уже дрожат коленки... или это были "
      "твои?"}},
    {"GAME_OVER_AREA51_CAMERA",
     {"Hay una forma de engañar al sistema de seguridad. Las cámaras lo ven todo... pero no son "
      "muy listas.",
      "There's a way to fool the security system. The cameras see everything... but they're not "
      "very bright.",
      "Existe um jeito de enganar o sistema de segurança. As câmeras veem tudo... mas não são "
      "muito espertas.",
      "Il y a un moyen de berner le système de sécurité. Les caméras voient tout... mais elles "
      "ne sont pas très futées.",
      "Es gibt einen Weg, das Sicherheitssystem auszutricksen. Die Kameras sehen alles... sind "
      "aber nicht besonders helle.",
      "C'è un modo per ingannare il sistema di sicurezza. Le telecamere vedono tutto... ma non "
      "sono molto sveglie.",
      "Систему безопасности можно обмануть. Камеры видят всё... но умом не блещут."}},
    {"GAME_OVER_AREA51_DOOR",
     {"Hay una forma de que el guardia no se despierte. Duerme como un tronco... hasta que "
      "cierto detective torpe hace ruido.",
      "There's a way to keep the guard from waking up. He sleeps like a log... until a certain "
      "clumsy detective makes a racket.",
      "Existe um jeito de o guarda não acordar. Ele dorme feito pedra... até que certo detetive "
      "desastrado faz barulho.",
      "Il y a un moyen d'empêcher le garde de se réveiller. Il dort comme une souche... jusqu'à "
      "ce qu'un certain détective maladroit fasse du bruit.",
      "Es gibt einen Weg, den Wächter nicht zu wecken. Er schläft wie ein Murmeltier... bis ein "
      "gewisser tollpatschiger Detektiv Krach macht.",
      "C'è un modo per non far svegliare la guardia. Dorme come un ghiro... finché un certo "
      "detective imbranato non fa rumore.",
      "Есть способ не разбудить охранника. Он спит без задних ног... пока один неуклюжий сыщик "
      "не поднимет шум."}},
    {"GAME_OVER_ALIEN_LIDER",
     {"Cierto metal tiene una propiedad que al líder alienígena no le va a gustar nada. ¡La "
      "ciencia también es cosa de detectives!",
      "A certain metal has a property the alien leader won't like one bit. Science is detective "
      "work too!",
      "Certo metal tem uma propriedade de que o líder alienígena não vai gostar nem um pouco. "
      "Ciência também é coisa de detetive!",
      "Un certain métal a une propriété que le chef extraterrestre ne va pas apprécier du tout. "
      "La science, c'est aussi un travail de détective\u00A0!",
      "Ein gewisses Metall hat eine Eigenschaft, die dem Alien-Anführer gar nicht schmecken "
      "wird. Wissenschaft ist auch Detektivarbeit!",
      "Un certo metallo ha una proprietà che al capo alieno non piacerà per niente. Anche la "
      "scienza è roba da detective!",
      "У одного металла есть свойство, которое главарю пришельцев совсем не понравится. Наука — "
      "тоже дело сыщика!"}},
    {"GAME_OVER_ALIEN_LIDER2",
     {"¡Buen plan! Pero ataca desde lejos: de cerca, el líder alienígena tiene muy malas pulgas.",
      "Good plan! But attack from a distance: up close, the alien leader has a nasty temper.",
      "Bom plano! Mas ataque à distância: de perto, o líder alienígena tem um gênio terrível.",
      "Bon plan\u00A0! Mais attaque à distance\u00A0: de près, le chef extraterrestre a un sale "
      "caractère.",
      "Guter Plan! Aber greif aus der Ferne an: Aus der Nähe hat der Alien-Anführer ziemlich "
      "miese Laune.",
      "Bel piano! Ma attacca da lontano: da vicino, il capo alieno ha un caratteraccio.",
      "Хороший план! Но атакуй издалека: вблизи у главаря пришельцев скверный характер."}},
    {"GAME_OVER_TV1",
     {"Un ataque sigiloso podría funcionar. Sí, sigiloso. Sin tropezar. Tú puedes.",
      "A sneak attack might work. Yes, sneaky. No tripping. You can do it.",
      "Um ataque furtivo pode funcionar. Sim, furtivo. Sem tropeçar. Você consegue.",
      "Une attaque furtive pourrait marcher. Oui, furtive. Sans trébucher. Tu peux le faire.",
      "Ein Schleichangriff könnte klappen. Ja, schleichen. Ohne zu stolpern. Du schaffst das.",
      "Un attacco furtivo potrebbe funzionare. Sì, furtivo. Senza inciampare. Puoi farcela.",
      "Скрытная атака может сработать. Да-да, скрытная. И не спотыкаясь. Ты сможешь."}},
    {"GAME_OVER_TV2",
     {"Buena estrategia, objetivo equivocado. Les pasa a los mejores detectives... bueno, a ti.",
      "Good strategy, wrong target. It happens to the best detectives... well, to you.",
      "Boa estratégia, alvo errado. Acontece com os melhores detetives... bom, com você.",
      "Bonne stratégie, mauvaise cible. Ça arrive aux meilleurs détectives... enfin, à toi.",
      "Gute Strategie, falsches Ziel. Das passiert den besten Detektiven... na ja, dir "
      "jedenfalls.",
      "Buona strategia, bersaglio sbagliato. Capita ai migliori detective... beh, a te.",
      "Стратегия верная, цель — нет. Такое бывает с лучшими сыщиками... ну, с тобой."}},
    {"GAME_OVER_TV3",
     {"Que no te vean: hay una forma ingeniosa de lograrlo. Y no, taparte los ojos no cuenta.",
      "Don't let them see you: there's a clever way to do it. And no, covering your eyes "
      "doesn't count.",
      "Não deixe que vejam você: há um jeito engenhoso de conseguir. E não, tapar os olhos não "
      "conta.",
      "Ne te fais pas repérer\u00A0: il y a une façon astucieuse d'y arriver. Et non, te cacher "
      "les yeux ne compte pas.",
      "Lass dich nicht blicken: Es gibt einen cleveren Weg. Und nein, dir die Augen zuhalten "
      "zählt nicht.",
      "Non farti vedere: c'è un modo ingegnoso per riuscirci. E no, coprirti gli occhi non vale.",
      "Не попадайся на глаза: есть хитрый способ. И нет, закрыть глаза руками не считается."}},
    {"GAME_OVER_TV4",
     {"Buena estrategia, pero en el lugar equivocado. Como pescar en la bañera.",
      "Good strategy, wrong place. Like fishing in the bathtub.",
      "Boa estratégia, lugar errado. Como pescar na banheira.",
      "Bonne stratégie, mauvais endroit. Comme pêcher dans la baignoire.",
      "Gute Strategie, falscher Ort. Wie Angeln in der Badewanne.",
      "Buona strategia, posto sbagliato. Come pescare nella vasca da bagno.",
      "Стратегия хорошая, место не то. Всё равно что рыбачить в ванне."}},
    {"GAME_OVER_TV5",
     {"Tiéndele una trampa. Y esta vez procura no caer tú en ella.",
      "Set a trap for him. And this time, try not to fall into it yourself.",
      "Prepare uma armadilha para ele. E dessa vez, tente não cair nela você mesmo.",
      "Tends-lui un piège. Et cette fois, essaie de ne pas tomber dedans toi-même.",
      "Stell ihm eine Falle. Und versuch diesmal, nicht selbst hineinzutappen.",
      "Tendigli una trappola. E stavolta cerca di non caderci tu.",
      "Устрой ему ловушку. И на этот раз постарайся сам в неё не угодить."}},
    {"GAME_OVER_TV7",
     {"¡La trampa está lista! Ahora déjalo fuera de combate... con elegancia, a ser posible.",
      "The trap is set! Now knock him out... gracefully, if at all possible.",
      "A armadilha está pronta! Agora deixe-o fora de combate... com elegância, se possível.",
      "Le piège est prêt\u00A0! Maintenant, assomme-le... avec élégance, si possible.",
      "Die Falle steht! Jetzt setz ihn außer Gefecht... möglichst mit Stil.",
      "La trappola è pronta! Ora mettilo fuori combattimento... con eleganza, se possibile.",
      "Ловушка готова! Теперь отправь его в нокаут... по возможности изящно."}},
    {"GAME_OVER_TV8",
     {"A veces la sutileza no basta: usa la fuerza bruta. Por una vez, tu torpeza juega a tu "
      "favor.",
      "Sometimes subtlety won't cut it: use brute force. For once, your clumsiness is on your "
      "side.",
      "Às vezes a sutileza não basta: use a força bruta. Pela primeira vez, seu jeito "
      "desastrado joga a seu favor.",
      "Parfois, la finesse ne suffit pas\u00A0: utilise la force brute. Pour une fois, ta "
      "maladresse joue en ta faveur.",
      "Manchmal reicht Feingefühl nicht: Setz rohe Gewalt ein. Ausnahmsweise ist deine "
      "Tollpatschigkeit auf deiner Seite.",
      "A volte la finezza non basta: usa la forza bruta. Per una volta, la tua goffaggine gioca "
      "a tuo favore.",
      "Иногда тонкость не помогает: примени грубую силу. Хоть раз твоя неуклюжесть сыграет тебе "
      "на руку."}},
    {"GAME_OVER_TV9",
     {"Con dos enemigos delante, no lances tu única arma. Luego, ¿con qué te defiendes? ¿Con "
      "miradas?",
      "With two enemies in front of you, don't throw your only weapon. What would you defend "
      "yourself with then? Dirty looks?",
      "Com dois inimigos pela frente, não arremesse sua única arma. Depois vai se defender com o "
      "quê? Com caretas?",
      "Face à deux ennemis, ne lance pas ta seule arme. Tu te défendras avec quoi, "
      "après\u00A0? Des regards noirs\u00A0?",
      "Gegen zwei Feinde solltest du deine einzige Waffe nicht werfen. Womit wehrst du dich "
      "sonst? Mit bösen Blicken?",
      "Con due nemici davanti, non lanciare la tua unica arma. Poi con cosa ti difendi? Con le "
      "occhiatacce?",
      "Когда врагов двое, не бросай своё единственное оружие. Чем потом отбиваться? Грозным "
      "взглядом?"}},
};

}  // namespace

void AddPierTextTable(objFriend* flow) {
    if (!flow) return;
    for (const TableText& row : kPierTexts) rooms::AddText(flow, row.task, "", row.texts, "0");
}
