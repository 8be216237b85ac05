<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>DlgAbout</name>
    <message>
        <source>Come by for a visit!</source>
        <translation>¡Ven de visita!</translation>
    </message>
    <message>
        <source>Lots to see and do!</source>
        <translation>¡Mucho que ver!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Show this screen on start-up</source>
        <translation>Mostrar al iniciar</translation>
    </message>
</context>
<context>
    <name>DlgHelp</name>
    <message>
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>The Hobbeck Tollivar is a simple utility to help you learn the locations and names of the 48 contiguous states.</source>
        <translation>The Hobbeck Tollivar te ayuda a aprender dónde están y cómo se llaman los 48 estados contiguos.</translation>
    </message>
    <message>
        <source>In &quot;Explore the USA&quot; mode, you can move around the scrolling map by pointing with your mouse. To find a state on the map, you can click its name in the state list on the right.</source>
        <translation>En el modo «Explorar EE. UU.» recorres el mapa moviendo el ratón. Para encontrar un estado en el mapa, haz clic en su nombre en la lista de la derecha.</translation>
    </message>
    <message>
        <source>The &quot;Find States&quot; quiz gives you the names of states and asks you to locate them on the map. The 48 states are presented in random order. Any you identify incorrectly are highlighted in the state list so that you can review them after the quiz.</source>
        <translation>La prueba «Buscar estados» te nombra estados y te pide que los encuentres en el mapa. Los 48 estados salen en orden aleatorio. Los que falles quedan resaltados en la lista para que los repases al terminar.</translation>
    </message>
    <message>
        <source>The &quot;Identify States&quot; quiz highlights states on the map and asks you to pick them on the state list. Again, any wrong guesses are highlighted for later review.</source>
        <translation>La prueba «Identificar estados» resalta estados en el mapa y te pide que los elijas en la lista. También aquí los fallos quedan resaltados para repasarlos después.</translation>
    </message>
    <message>
        <source>We hope you enjoy using this tutor and find it useful.</source>
        <translation>Esperamos que este tutor te guste y te sea útil.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Keys: Tab goes from part to part of the window; the arrows go from state to state on the map and from name to name in the list, and Enter or Space chooses. Alt+1, Alt+2 and Alt+3 choose a mode; F1 shows these instructions, F4 says the question again and F5 where the cursor is.</source>
        <translation>Teclas: Tab pasa de una parte a otra de la ventana; las flechas van de estado en estado en el mapa y de nombre en nombre en la lista, e Intro o Espacio elige. Alt+1, Alt+2 y Alt+3 eligen un modo; F1 muestra estas instrucciones, F4 repite la pregunta y F5 dice dónde está el cursor.</translation>
    </message>
</context>
<context>
    <name>FormMain</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Explore the USA</source>
        <translation>Explorar EE. UU.</translation>
    </message>
    <message>
        <source>Find states</source>
        <translation>Buscar estados</translation>
    </message>
    <message>
        <source>Identify states</source>
        <translation>Identificar estados</translation>
    </message>
    <message>
        <source>Shows the instructions (F1)</source>
        <translation>Muestra las instrucciones (F1)</translation>
    </message>
    <message>
        <source>Map</source>
        <comment>The map view inside this panel takes the name</comment>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>States</source>
        <translation>Estados</translation>
    </message>
</context>
<context>
    <name>MakerTexts</name>
    <message>
        <source>Home of &quot;Harbor Lights&quot; and &quot;Star Quilt&quot;</source>
        <translation>Creadores de «Harbor Lights» y «Star Quilt»</translation>
    </message>
    <message>
        <source>Home of &quot;The Prairie Almanac&quot;</source>
        <translation>Creadores de «The Prairie Almanac»</translation>
    </message>
    <message>
        <source>Home of &quot;Word Garden&quot; and &quot;Tidepools&quot;</source>
        <translation>Creadores de «Word Garden» y «Tidepools»</translation>
    </message>
    <message>
        <source>Home of &quot;Mapmaker&apos;s Apprentice&quot;</source>
        <translation>Creadores de «Mapmaker&apos;s Apprentice»</translation>
    </message>
    <message>
        <source>Design: Ada Marsh</source>
        <translation>Diseño: Ada Marsh</translation>
    </message>
    <message>
        <source>© 2000 The Hobbeck Web Center. All rights reserved.</source>
        <translation>© 2000 The Hobbeck Web Center. Derechos reservados</translation>
    </message>
</context>
<context>
    <name>MessageTexts</name>
    <message>
        <source>&quot;This game&quot; cannot be played on a monochrome display.&apos;</source>
        <translation>«Este juego» no puede usarse en una pantalla monocroma.</translation>
    </message>
    <message>
        <source>&quot;This game&quot; is designed for a minimum 256-color display. You are running a 16-color display. This will adversely affect the appearance of the graphics used in the game. Continue anyway?</source>
        <translation>«Este juego» está pensado para una pantalla de 256 colores como mínimo. La suya tiene 16 colores, y los gráficos del juego se verán peor. ¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>Display: invalid ImageData</source>
        <translation>Display: ImageData no válido</translation>
    </message>
    <message>
        <source>Sorry! We cannot find the needed file &quot;%s&quot;.</source>
        <translation>¡Lo sentimos! No se encuentra el archivo necesario «%s».</translation>
    </message>
    <message>
        <source>NIL pointer detected</source>
        <translation>Se detectó un puntero NIL</translation>
    </message>
    <message>
        <source>ExtractBounds: invalid rectangle</source>
        <translation>ExtractBounds: rectángulo no válido</translation>
    </message>
    <message>
        <source>Explore the map with your mouse, or click state names in the list.
Click &quot;Find states&quot; or &quot;Identify states&quot; to start a quiz.</source>
        <translation>Explora el mapa con el ratón o haz clic en los nombres de la lista.
Pulsa «Buscar estados» o «Identificar estados» para empezar.</translation>
    </message>
    <message>
        <source>%d. Identify the highlighted state by clicking its name in the list.</source>
        <translation>%d. Elige en la lista el nombre del estado resaltado.</translation>
    </message>
    <message>
        <source>Yes! You identified %s correctly.</source>
        <translation>¡Sí! Has encontrado %s.</translation>
    </message>
    <message>
        <source>You have finished the Find States quiz.</source>
        <translation>Has terminado la prueba «Buscar estados».</translation>
    </message>
    <message>
        <source>Yes! The state was %s.</source>
        <translation>¡Sí! El estado era %s.</translation>
    </message>
    <message>
        <source>You have finished the Identify States quiz.</source>
        <translation>Has terminado la prueba «Identificar estados».</translation>
    </message>
    <message>
        <source>Caught an attempt to run an unknown script called &quot;%s&quot; (sender = &quot;%s&quot;)</source>
        <extracomment>The first %s is the name of the script, the second the sender; write %1 and %2 to put them in another order.</extracomment>
        <translation>Se intentó ejecutar un script desconocido llamado «%1» (remitente = «%2»)</translation>
    </message>
    <message>
        <source>%d. Click %s on the map.</source>
        <extracomment>%d is the turn number, %s the name of the state; write %1 and %2 to put them in another order.</extracomment>
        <translation>%1. Haz clic en %2 en el mapa.</translation>
    </message>
    <message>
        <source>Sorry - you clicked %s instead of %s.</source>
        <extracomment>The first %s is the state clicked, the second the state asked for; write %1 and %2 to put them in another order.</extracomment>
        <translation>Lo siento: has pulsado %1 en vez de %2.</translation>
    </message>
    <message>
        <source>Sorry - the state was %s, not %s.</source>
        <extracomment>The first %s is the state asked for, the second the state picked in the list; write %1 and %2 to put them in another order.</extracomment>
        <translation>Lo siento: el estado era %1, no %2.</translation>
    </message>
</context>
<context>
    <name>ScriptText</name>
    <message>
        <source>Script Error:</source>
        <translation>Error del script:</translation>
    </message>
</context>
<context>
    <name>States</name>
    <message>
        <source>Alabama</source>
        <translation>Alabama</translation>
    </message>
    <message>
        <source>Arizona</source>
        <translation>Arizona</translation>
    </message>
    <message>
        <source>Arkansas</source>
        <translation>Arkansas</translation>
    </message>
    <message>
        <source>California</source>
        <translation>California</translation>
    </message>
    <message>
        <source>Colorado</source>
        <translation>Colorado</translation>
    </message>
    <message>
        <source>Connecticut</source>
        <translation>Connecticut</translation>
    </message>
    <message>
        <source>Delaware</source>
        <translation>Delaware</translation>
    </message>
    <message>
        <source>Florida</source>
        <translation>Florida</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>Georgia</translation>
    </message>
    <message>
        <source>Idaho</source>
        <translation>Idaho</translation>
    </message>
    <message>
        <source>Illinois</source>
        <translation>Illinois</translation>
    </message>
    <message>
        <source>Indiana</source>
        <translation>Indiana</translation>
    </message>
    <message>
        <source>Iowa</source>
        <translation>Iowa</translation>
    </message>
    <message>
        <source>Kansas</source>
        <translation>Kansas</translation>
    </message>
    <message>
        <source>Kentucky</source>
        <translation>Kentucky</translation>
    </message>
    <message>
        <source>Louisiana</source>
        <translation>Luisiana</translation>
    </message>
    <message>
        <source>Maine</source>
        <translation>Maine</translation>
    </message>
    <message>
        <source>Maryland</source>
        <translation>Maryland</translation>
    </message>
    <message>
        <source>Massachusetts</source>
        <translation>Massachusetts</translation>
    </message>
    <message>
        <source>Michigan</source>
        <translation>Míchigan</translation>
    </message>
    <message>
        <source>Minnesota</source>
        <translation>Minnesota</translation>
    </message>
    <message>
        <source>Mississippi</source>
        <translation>Misisipi</translation>
    </message>
    <message>
        <source>Missouri</source>
        <translation>Misuri</translation>
    </message>
    <message>
        <source>Montana</source>
        <translation>Montana</translation>
    </message>
    <message>
        <source>Nebraska</source>
        <translation>Nebraska</translation>
    </message>
    <message>
        <source>Nevada</source>
        <translation>Nevada</translation>
    </message>
    <message>
        <source>New Hampshire</source>
        <translation>Nuevo Hampshire</translation>
    </message>
    <message>
        <source>New Jersey</source>
        <translation>Nueva Jersey</translation>
    </message>
    <message>
        <source>New Mexico</source>
        <translation>Nuevo México</translation>
    </message>
    <message>
        <source>New York</source>
        <translation>Nueva York</translation>
    </message>
    <message>
        <source>North Carolina</source>
        <translation>Carolina del Norte</translation>
    </message>
    <message>
        <source>North Dakota</source>
        <translation>Dakota del Norte</translation>
    </message>
    <message>
        <source>Ohio</source>
        <translation>Ohio</translation>
    </message>
    <message>
        <source>Oklahoma</source>
        <translation>Oklahoma</translation>
    </message>
    <message>
        <source>Oregon</source>
        <translation>Oregón</translation>
    </message>
    <message>
        <source>Pennsylvania</source>
        <translation>Pensilvania</translation>
    </message>
    <message>
        <source>Rhode Island</source>
        <translation>Rhode Island</translation>
    </message>
    <message>
        <source>South Carolina</source>
        <translation>Carolina del Sur</translation>
    </message>
    <message>
        <source>South Dakota</source>
        <translation>Dakota del Sur</translation>
    </message>
    <message>
        <source>Tennessee</source>
        <translation>Tennessee</translation>
    </message>
    <message>
        <source>Texas</source>
        <translation>Texas</translation>
    </message>
    <message>
        <source>Utah</source>
        <translation>Utah</translation>
    </message>
    <message>
        <source>Vermont</source>
        <translation>Vermont</translation>
    </message>
    <message>
        <source>Virginia</source>
        <translation>Virginia</translation>
    </message>
    <message>
        <source>Washington</source>
        <translation>Washington</translation>
    </message>
    <message>
        <source>West Virginia</source>
        <translation>Virginia Occidental</translation>
    </message>
    <message>
        <source>Wisconsin</source>
        <translation>Wisconsin</translation>
    </message>
    <message>
        <source>Wyoming</source>
        <translation>Wyoming</translation>
    </message>
</context>
<context>
    <name>TDlgAbout</name>
    <message>
        <source>%1: About</source>
        <extracomment>The About box&apos;s caption; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Acerca de</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>%1 encountered a problem on start-up: %2</source>
        <translation>%1 ha tenido un problema al iniciarse: %2</translation>
    </message>
    <message>
        <source>Arrows: to the next state; Enter: choose it; F4: the prompt again; F5: where you are</source>
        <translation>Flechas: al estado siguiente; Intro: elegirlo; F4: repetir la pregunta; F5: dónde estás</translation>
    </message>
</context>
<context>
    <name>TMapItems</name>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>TQtInstance</name>
    <message>
        <source>no private folder for the single-instance lock (XDG_RUNTIME_DIR and %1 are missing or reachable by other users); running without the single-instance check</source>
        <translation>no hay carpeta privada para el bloqueo de instancia única (XDG_RUNTIME_DIR y %1 faltan o son accesibles para otros usuarios); se ejecuta sin comprobar la instancia única</translation>
    </message>
    <message>
        <source>the single-instance lock %1 is not the user&apos;s own; running without the single-instance check</source>
        <translation>el bloqueo de instancia única %1 no es del usuario; se ejecuta sin comprobar la instancia única</translation>
    </message>
    <message>
        <source>the folder %1 has too long a path for the socket a second start reaches this one by</source>
        <translation>la carpeta %1 tiene una ruta demasiado larga para el socket por el que un segundo inicio llega a este</translation>
    </message>
</context>
<context>
    <name>TQuiz</name>
    <message numerus="yes">
        <source>%n turn(s)</source>
        <translation>
            <numerusform>%n turno</numerusform>
            <numerusform>%n turnos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n turn(s) to go</source>
        <translation>
            <numerusform>queda %n turno</numerusform>
            <numerusform>quedan %n turnos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n right out of %1, %2</source>
        <extracomment>The score line: %n right answers out of %1 (the turns taken, &quot;%n turn(s)&quot;), %2 (the turns to go).</extracomment>
        <translation>
            <numerusform>%n acierto de %1, %2</numerusform>
            <numerusform>%n aciertos de %1, %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TQuizScreen</name>
    <message>
        <source>No name is chosen.</source>
        <translation>No has elegido ningún nombre.</translation>
    </message>
    <message>
        <source>No state is highlighted.</source>
        <translation>No hay ningún estado resaltado.</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>TStateListView</name>
    <message>
        <source>The state list &quot;%1&quot; is not text in UTF-8, UTF-16 or Windows-1252; the built-in names are used.</source>
        <translation>La lista de estados «%1» no es texto en UTF-8, UTF-16 ni Windows-1252; se usan los nombres propios del programa.</translation>
    </message>
    <message>
        <source>The state list &quot;%1&quot; holds %2 names instead of %3; the built-in names are used.</source>
        <translation>La lista de estados «%1» tiene %2 nombres en lugar de %3; se usan los nombres propios del programa.</translation>
    </message>
    <message>
        <source>%1, missed</source>
        <translation>%1, fallado</translation>
    </message>
</context>
<context>
    <name>TStateWords</name>
    <message>
        <source>north-west</source>
        <translation>noroeste</translation>
    </message>
    <message>
        <source>north</source>
        <translation>norte</translation>
    </message>
    <message>
        <source>north-east</source>
        <translation>noreste</translation>
    </message>
    <message>
        <source>west</source>
        <translation>oeste</translation>
    </message>
    <message>
        <source>centre</source>
        <translation>centro</translation>
    </message>
    <message>
        <source>east</source>
        <translation>este</translation>
    </message>
    <message>
        <source>south-west</source>
        <translation>suroeste</translation>
    </message>
    <message>
        <source>south</source>
        <translation>sur</translation>
    </message>
    <message>
        <source>south-east</source>
        <translation>sureste</translation>
    </message>
    <message>
        <source>large</source>
        <translation>grande</translation>
    </message>
    <message>
        <source>middle-sized</source>
        <translation>mediano</translation>
    </message>
    <message>
        <source>small</source>
        <translation>pequeño</translation>
    </message>
    <message>
        <source>north of</source>
        <comment>way</comment>
        <extracomment>Which way one state lies from another: &quot;Louisiana is south of Arkansas&quot;.</extracomment>
        <translation>al norte de</translation>
    </message>
    <message>
        <source>north-east of</source>
        <comment>way</comment>
        <translation>al noreste de</translation>
    </message>
    <message>
        <source>east of</source>
        <comment>way</comment>
        <translation>al este de</translation>
    </message>
    <message>
        <source>south-east of</source>
        <comment>way</comment>
        <translation>al sureste de</translation>
    </message>
    <message>
        <source>south of</source>
        <comment>way</comment>
        <translation>al sur de</translation>
    </message>
    <message>
        <source>south-west of</source>
        <comment>way</comment>
        <translation>al suroeste de</translation>
    </message>
    <message>
        <source>west of</source>
        <comment>way</comment>
        <translation>al oeste de</translation>
    </message>
    <message>
        <source>north-west of</source>
        <comment>way</comment>
        <translation>al noroeste de</translation>
    </message>
    <message>
        <source>Pacific coast</source>
        <translation>costa del Pacífico</translation>
    </message>
    <message>
        <source>Atlantic coast</source>
        <translation>costa del Atlántico</translation>
    </message>
    <message>
        <source>Gulf coast</source>
        <translation>costa del Golfo</translation>
    </message>
    <message>
        <source>Great Lakes</source>
        <translation>Grandes Lagos</translation>
    </message>
    <message>
        <source>border with Canada</source>
        <translation>frontera con Canadá</translation>
    </message>
    <message>
        <source>border with Mexico</source>
        <translation>frontera con México</translation>
    </message>
    <message>
        <source>No state that way</source>
        <translation>Ningún estado por ahí</translation>
    </message>
    <message>
        <source>Beyond: %1</source>
        <extracomment>An arrow that cannot move: what lies that way, e.g. &quot;Beyond: Pacific coast&quot;.</extracomment>
        <translation>Más allá: %1</translation>
    </message>
    <message>
        <source> and </source>
        <translation> y </translation>
    </message>
    <message>
        <source>no coast</source>
        <translation>sin costa</translation>
    </message>
    <message>
        <source>one neighbour</source>
        <translation>un vecino</translation>
    </message>
    <message>
        <source>%1 neighbours</source>
        <translation>%1 vecinos</translation>
    </message>
    <message>
        <source>: %1</source>
        <extracomment>The neighbours of a state by name, after its description.</extracomment>
        <translation>: %1</translation>
    </message>
    <message>
        <source>one state away</source>
        <translation>a un estado</translation>
    </message>
    <message>
        <source>%1 states away</source>
        <translation>a %1 estados</translation>
    </message>
    <message>
        <source>%1 is %2 %3, %4.</source>
        <extracomment>%1 the asked state, %2 which way (&quot;south of&quot;), %3 the state picked, %4 how far (&quot;one state away&quot;).</extracomment>
        <translation>%1 está %2 %3, %4.</translation>
    </message>
</context>
<context>
    <name>TWorld</name>
    <message>
        <source>Quit game?</source>
        <translation>¿Salir del juego?</translation>
    </message>
</context>
</TS>
