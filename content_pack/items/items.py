"""The picture items of the catalogue.

One row per picture: the English object name (which also names the item's
sound effect), the picture source, the item's own sound, then its caption in
English, French, Spanish and Portuguese ("-" where the word does not fit the
language). The letter of each language is the caption's first letter (for
Spanish "Ch" and "Ll" first), so a row lands under a different letter in each
language. Within a letter, rows keep their order here unless a caption starts
with "!", which puts it first (the first item names the letter's "as in"
phrase, so it is the clearest word), or with "~", which puts it last. Each
letter keeps at most catalogue.MAX_ITEMS_PER_LETTER items.

Picture sources: "name" is an emoji of the Fluent flat set,
"own:name" one of our drawings in pictures/items/, "tint:emoji:palette" an emoji
recoloured by a palette of pictures/tint.py.

Item sounds: a recipe of sfx.py, or "say@PITCH:words" for an animal call
spoken by the English voice at that espeak-ng pitch (0 to 99).
"""

ROWS = """
Apple         | red-apple                 | crunch                    | !Apple        | Pomme             | Manzana           | Maçã
Ant           | ant                       | tick                      | Ant           | Fourmi            | Hormiga           | Formiga
Airplane      | airplane                  | jet                       | Airplane      | !Avion            | Avión             | !Avião
Avocado       | avocado                   | yum                       | Avocado       | Avocat            | Aguacate          | Abacate
Anchor        | anchor                    | clank                     | Anchor        | Ancre             | Ancla             | Âncora
Ball          | soccer-ball               | bounce                    | !Ball         | !Ballon           | Pelota            | !Bola
Banana        | banana                    | yum                       | Banana        | Banane            | Plátano           | Banana
Bear          | bear                      | say@25:Grrr!              | Bear          | Ours              | Oso               | Urso
Bee           | honeybee                  | buzz                      | Bee           | !Abeille          | !Abeja            | !Abelha
Butterfly     | butterfly                 | flutter                   | Butterfly     | Papillon          | Mariposa          | Borboleta
Boat          | sailboat                  | waves                     | Boat          | Bateau            | Barco             | Barco
Cat           | cat                       | say@85:Meow!              | !Cat          | !Chat             | Gato              | Gato
Cow           | cow                       | say@30:Moooo!             | Cow           | Vache             | Vaca              | Vaca
Car           | automobile                | honk                      | Car           | Voiture           | Coche             | Carro
Carrot        | carrot                    | crunch                    | Carrot        | Carotte           | Zanahoria         | Cenoura
Cake          | birthday-cake             | party                     | Cake          | Gâteau            | Pastel            | Bolo
Dog           | dog                       | say@50:Woof woof!         | !Dog          | Chien             | Perro             | Cachorro
Duck          | duck                      | say@75:Quack quack!       | Duck          | Canard            | !Pato             | !Pato
Dolphin       | dolphin                   | splash                    | Dolphin       | !Dauphin          | !Delfín           | Golfinho
Drum          | drum                      | drum                      | Drum          | Tambour           | Tambor            | Tambor
Dinosaur      | t-rex                     | say@15:Roaaar!            | Dinosaur      | Dinosaure         | Dinosaurio        | !Dinossauro
Elephant      | elephant                  | trumpet                   | !Elephant     | !Éléphant         | !Elefante         | !Elefante
Egg           | egg                       | crack                     | Egg           | -                 | Huevo             | Ovo
Eagle         | eagle                     | say@90:Screech!           | Eagle         | Aigle             | Águila            | Águia
Ear           | ear-default               | whisper                   | Ear           | Oreille           | Oreja             | Orelha
Fish          | tropical-fish             | bubbles                   | !Fish         | Poisson           | Pez               | Peixe
Frog          | frog                      | say@40:Ribbit, ribbit!    | Frog          | Grenouille        | Rana              | Sapo
Fox           | fox                       | say@80:Yip yip!           | Fox           | Renard            | Zorro             | Raposa
Flower        | tulip                     | chime                     | Flower        | !Fleur            | Flor              | Flor
Giraffe       | giraffe                   | munch                     | !Giraffe      | !Girafe           | Jirafa            | Girafa
Grapes        | grapes                    | yum                       | Grapes        | Raisin            | Uvas              | Uva
Goat          | goat                      | say@70:Meeeh!             | Goat          | Chèvre            | Cabra             | Cabra
Guitar        | guitar                    | strum                     | Guitar        | Guitare           | Guitarra          | Guitarra
House         | house                     | knock                     | !House        | Maison            | !Casa             | !Casa
Horse         | horse                     | gallop                    | Horse         | Cheval            | Caballo           | Cavalo
Hat           | top-hat                   | magic                     | Hat           | Chapeau           | Sombrero          | Chapéu
Hedgehog      | hedgehog                  | sniff                     | Hedgehog      | Hérisson          | Erizo             | Ouriço
Helicopter    | helicopter                | rotor                     | Helicopter    | Hélicoptère       | Helicóptero       | Helicóptero
Ice cream     | ice-cream                 | yum                       | !Ice cream    | Glace             | !Helado           | Sorvete
Igloo         | own:igloo                 | wind                      | Igloo         | !Igloo            | !Iglú             | Iglu
Island        | desert-island             | waves                     | Island        | Île               | Isla              | !Ilha
Ice skate     | ice-skate                 | swish                     | Ice skate     | -                 | -                 | -
Jellyfish     | jellyfish                 | bubbles                   | !Jellyfish    | Méduse            | Medusa            | -
Juice         | beverage-box              | slurp                     | Juice         | !Jus              | Zumo              | Suco
Jeans         | jeans                     | zip                       | Jeans         | Jean              | Vaqueros          | -
Jar           | jar                       | clink                     | Jar           | ~Bocal            | ~Tarro            | ~Pote
Kangaroo      | kangaroo                  | boing                     | !Kangaroo     | !Kangourou        | Canguro           | Canguru
Kite          | kite                      | wind                      | Kite          | Cerf-volant       | Cometa            | ~Pipa
Key           | old-key                   | jingle                    | Key           | Clé               | !Llave            | Chave
King          | person-with-crown-default | fanfare                   | King          | Roi               | Rey               | Rei
Koala         | koala                     | munch                     | Koala         | Koala             | Koala             | Coala
Kiwi          | kiwi-fruit                | yum                       | Kiwi          | Kiwi              | !Kiwi             | !Kiwi
Ketchup       | own:ketchup               | squirt                    | Ketchup       | Ketchup           | Kétchup           | Ketchup
Lion          | lion                      | say@25:Roar!              | !Lion         | !Lion             | !León             | Leão
Lemon         | lemon                     | yum                       | Lemon         | Citron            | Limón             | Limão
Leaf          | maple-leaf                | rustle                    | Leaf          | Feuille           | Hoja              | Folha
Ladybug       | lady-beetle               | flutter                   | Ladybug       | Coccinelle        | Mariquita         | Joaninha
Monkey        | monkey                    | say@75:Ooh ooh, aah aah!  | !Monkey       | Singe             | Mono              | Macaco
Moon          | crescent-moon             | twinkle                   | Moon          | Lune              | Luna              | Lua
Mouse         | mouse                     | say@95:Squeak squeak!     | Mouse         | Souris            | Ratón             | !Rato
Mushroom      | mushroom                  | pops                      | Mushroom      | Champignon        | Champiñón         | Cogumelo
Nest          | nest-with-eggs            | tweet                     | !Nest         | Nid               | Nido              | Ninho
Nose          | nose-default              | sniff                     | Nose          | Nez               | Nariz             | Nariz
Newspaper     | newspaper                 | rustle                    | Newspaper     | Journal           | Periódico         | Jornal
Owl           | owl                       | say@40:Hoo hoo!           | !Owl          | !Hibou            | Búho              | Coruja
Orange        | tangerine                 | yum                       | Orange        | Orange            | Naranja           | Laranja
Octopus       | octopus                   | bubbles                   | Octopus       | Pieuvre           | Pulpo             | Polvo
Ox            | ox                        | say@25:Mooo!              | Ox            | Bœuf              | Buey              | Boi
Onion         | onion                     | crunch                    | Onion         | Oignon            | Cebolla           | Cebola
Pig           | pig                       | say@50:Oink oink!         | !Pig          | Cochon            | Cerdo             | Porco
Penguin       | penguin                   | waddle                    | Penguin       | Pingouin          | Pingüino          | Pinguim
Pizza         | pizza                     | yum                       | Pizza         | Pizza             | Pizza             | Pizza
Pear          | pear                      | crunch                    | Pear          | Poire             | Pera              | Pera
Queen         | princess-default          | fanfare                   | !Queen        | Reine             | Reina             | Rainha
Question mark | red-question-mark         | hmm                       | Question mark | -                 | -                 | -
Rabbit        | rabbit                    | hop                       | !Rabbit       | Lapin             | Conejo            | Coelho
Rainbow       | rainbow                   | twinkle                   | Rainbow       | Arc-en-ciel       | Arcoíris          | Arco-íris
Rocket        | rocket                    | launch                    | Rocket        | Fusée             | Cohete            | Foguete
Robot         | robot                     | robot                     | Robot         | Robot             | Robot             | Robô
Sun           | sun                       | twinkle                   | !Sun          | !Soleil           | !Sol              | !Sol
Snake         | snake                     | hiss                      | Snake         | Serpent           | Serpiente         | Cobra
Star          | star                      | twinkle                   | Star          | Étoile            | Estrella          | Estrela
Strawberry    | strawberry                | yum                       | Strawberry    | Fraise            | Fresa             | Morango
Tiger         | tiger                     | say@25:Roar!              | !Tiger        | !Tigre            | !Tigre            | !Tigre
Tomato        | tomato                    | squish                    | Tomato        | Tomate            | Tomate            | Tomate
Turtle        | turtle                    | bubbles                   | Turtle        | Tortue            | Tortuga           | Tartaruga
Train         | locomotive                | train                     | Train         | Train             | Tren              | Trem
Tree          | deciduous-tree            | rustle                    | Tree          | Arbre             | Árbol             | Árvore
Umbrella      | umbrella                  | rain                      | !Umbrella     | Parapluie         | Paraguas          | Guarda-chuva
Unicorn       | unicorn                   | magic                     | Unicorn       | Licorne           | Unicornio         | Unicórnio
UFO           | flying-saucer             | zap                       | UFO           | -                 | Ovni              | Óvni
Violin        | violin                    | violin                    | !Violin       | Violon            | Violín            | Violino
Volcano       | volcano                   | rumble                    | Volcano       | Volcan            | Volcán            | Vulcão
Van           | minibus                   | honk                      | Van           | -                 | Furgoneta         | Van
Whale         | spouting-whale            | splash                    | !Whale        | Baleine           | Ballena           | Baleia
Watermelon    | watermelon                | crunch                    | Watermelon    | Pastèque          | Sandía            | Melancia
Wolf          | wolf                      | say@45:Owoooo!            | Wolf          | Loup              | Lobo              | Lobo
Watch         | watch                     | tick                      | Watch         | Montre            | -                 | -
Xylophone     | own:xylophone             | xylophone                 | !Xylophone    | !Xylophone        | !Xilófono         | Xilofone
Yo-yo         | yo-yo                     | boing                     | !Yo-yo        | Yoyo              | !Yoyó             | Ioiô
Yarn          | yarn                      | swish                     | Yarn          | Pelote            | ~Ovillo           | Novelo
Yogurt        | own:yogurt                | yum                       | Yogurt        | !Yaourt           | Yogur             | Iogurte
Zebra         | zebra                     | gallop                    | !Zebra        | !Zèbre            | Cebra             | !Zebra
Spider        | spider                    | tick                      | Spider        | Araignée          | Araña             | Aranha
Hippo         | hippopotamus              | splash                    | Hippo         | Hippopotame       | Hipopótamo        | Hipopótamo
Crocodile     | crocodile                 | chomp                     | Crocodile     | Crocodile         | Cocodrilo         | !Jacaré
Hen           | chicken                   | say@70:Cluck cluck!       | Hen           | Poule             | Gallina           | Galinha
Chick         | baby-chick                | tweet                     | Chick         | Poussin           | Pollito           | Pintinho
Rooster       | rooster                   | say@72:Cock-a-doodle-doo! | Rooster       | Coq               | Gallo             | Galo
Camel         | camel                     | munch                     | Camel         | Chameau           | Camello           | Camelo
Crab          | crab                      | snip                      | Crab          | Crabe             | Cangrejo          | Caranguejo
Deer          | deer                      | gallop                    | Deer          | Cerf              | Ciervo            | Veado
Dove          | dove                      | say@45:Coo coo!           | Dove          | Colombe           | Paloma            | Pomba
Donkey        | donkey                    | say@50:Hee-haw!           | Donkey        | Âne               | Burro             | Burro
Goose         | goose                     | say@60:Honk honk!         | Goose         | Oie               | Ganso             | Ganso
Gorilla       | gorilla                   | drum                      | Gorilla       | Gorille           | Gorila            | Gorila
Leopard       | leopard                   | say@25:Grrr!              | Leopard       | Léopard           | Leopardo          | Leopardo
Lizard        | lizard                    | sniff                     | Lizard        | Lézard            | Lagartija         | Lagarto
Llama         | llama                     | munch                     | Llama         | Lama              | Llama             | Lhama
Parrot        | parrot                    | say@88:Hello!             | Parrot        | Perroquet         | Loro              | Papagaio
Peacock       | peacock                   | flutter                   | Peacock       | Paon              | Pavo real         | Pavão
Polar bear    | polar-bear                | say@25:Grrr!              | Polar bear    | Ours polaire      | Oso polar         | Urso-polar
Rhino         | rhinoceros                | stomp                     | Rhino         | Rhinocéros        | Rinoceronte       | Rinoceronte
Seal          | seal                      | say@60:Arf arf!           | Seal          | Phoque            | Foca              | Foca
Shark         | shark                     | splash                    | Shark         | Requin            | Tiburón           | Tubarão
Sheep         | ewe                       | say@72:Baaa!              | Sheep         | Mouton            | Oveja             | Ovelha
Snail         | snail                     | squish                    | Snail         | Escargot          | Caracol           | Caracol
Squirrel      | chipmunk                  | munch                     | Squirrel      | Écureuil          | Ardilla           | Esquilo
Swan          | swan                      | splash                    | Swan          | Cygne             | Cisne             | Cisne
Turkey        | turkey                    | say@55:Gobble gobble!     | Turkey        | Dinde             | Pavo              | Peru
Worm          | worm                      | squish                    | Worm          | Ver de terre      | Gusano            | Minhoca
Bat           | bat                       | flutter                   | Bat           | Chauve-souris     | Murciélago        | Morcego
Beaver        | beaver                    | chomp                     | Beaver        | Castor            | Castor            | Castor
Boar          | boar                      | say@35:Oink!              | Boar          | Sanglier          | Jabalí            | Javali
Sloth         | sloth                     | yawn                      | Sloth         | Paresseux         | Perezoso          | Preguiça
Squid         | squid                     | bubbles                   | Squid         | Calmar            | Calamar           | Lula
Lobster       | lobster                   | snip                      | Lobster       | Homard            | Langosta          | Lagosta
Oyster        | oyster                    | bubbles                   | Oyster        | Huître            | Ostra             | Ostra
Badger        | badger                    | sniff                     | Badger        | Blaireau          | Tejón             | Texugo
Raccoon       | raccoon                   | sniff                     | Raccoon       | Raton laveur      | Mapache           | Guaxinim
Buffalo       | water-buffalo             | stomp                     | Buffalo       | Buffle            | -                 | Búfalo
Gnu           | tint:bison:gnu            | stomp                     | -             | Gnou              | !Ñu               | Gnu
Rhea          | own:rhea                  | gallop                    | -             | Nandou            | Ñandú             | Ema
Sweet potato  | roasted-sweet-potato      | yum                       | Sweet potato  | Patate douce      | Boniato           | Batata-doce
Fly           | fly                       | buzz                      | Fly           | Mouche            | Mosca             | Mosca
Hamster       | hamster                   | munch                     | Hamster       | Hamster           | Hámster           | Hamster
Otter         | otter                     | splash                    | Otter         | Loutre            | Nutria            | Lontra
Orangutan     | orangutan                 | say@55:Ooh ooh!           | Orangutan     | Orang-outan       | Orangután         | Orangotango
Panda         | panda                     | munch                     | Panda         | Panda             | Panda             | Panda
Bread         | bread                     | yum                       | Bread         | Pain              | Pan               | Pão
Broccoli      | broccoli                  | crunch                    | Broccoli      | Brocoli           | Brócoli           | Brócolis
Cheese        | cheese-wedge              | yum                       | Cheese        | Fromage           | !Queso            | !Queijo
Cherries      | cherries                  | yum                       | Cherries      | Cerises           | Cerezas           | Cerejas
Chocolate     | chocolate-bar             | yum                       | Chocolate     | Chocolat          | !Chocolate        | Chocolate
Cookie        | cookie                    | crunch                    | Cookie        | Biscuit           | Galleta           | Biscoito
Corn          | ear-of-corn               | pops                      | Corn          | Maïs              | Maíz              | Milho
Honey         | honey-pot                 | yum                       | Honey         | Miel              | Miel              | Mel
Milk          | glass-of-milk             | slurp                     | Milk          | Lait              | Leche             | Leite
Olive         | olive                     | yum                       | Olive         | Olive             | Aceituna          | Azeitona
Peach         | peach                     | yum                       | Peach         | Pêche             | Melocotón         | Pêssego
Pineapple     | pineapple                 | yum                       | Pineapple     | Ananas            | Piña              | Abacaxi
Popcorn       | popcorn                   | popcorn                   | Popcorn       | Pop-corn          | Palomitas         | Pipoca
Potato        | potato                    | yum                       | Potato        | Pomme de terre    | Patata            | Batata
Sandwich      | sandwich                  | yum                       | Sandwich      | Sandwich          | Sándwich          | Sanduíche
Lollipop      | lollipop                  | slurp                     | Lollipop      | Sucette           | Piruleta          | Pirulito
Doughnut      | doughnut                  | yum                       | Doughnut      | Beignet           | Dónut             | Rosquinha
Garlic        | garlic                    | crunch                    | Garlic        | Ail               | Ajo               | Alho
Coconut       | coconut                   | knock                     | Coconut       | Noix de coco      | Coco              | Coco
Salad         | green-salad               | crunch                    | Salad         | Salade            | Ensalada          | Salada
Waffle        | waffle                    | yum                       | Waffle        | Gaufre            | Gofre             | !Waffle
Hot pepper    | hot-pepper                | sizzle                    | Hot pepper    | Piment            | Chile             | Pimenta
Water         | droplet                   | drip                      | Water         | Eau               | Agua              | Água
Balloon       | balloon                   | pops                      | Balloon       | -                 | Globo             | Balão
Bed           | bed                       | yawn                      | Bed           | Lit               | Cama              | Cama
Bell          | bell                      | bell                      | Bell          | Cloche            | Campana           | Sino
Bicycle       | bicycle                   | bike-bell                 | Bicycle       | Vélo              | Bicicleta         | Bicicleta
Book          | green-book                | page                      | Book          | Livre             | Libro             | Livro
Broom         | broom                     | swish                     | Broom         | Balai             | Escoba            | Vassoura
Bucket        | bucket                    | splash                    | Bucket        | Seau              | Cubo              | Balde
Camera        | camera                    | click                     | Camera        | Appareil photo    | Cámara            | Câmera
Candle        | candle                    | blow                      | Candle        | Bougie            | Vela              | Vela
Castle        | castle                    | fanfare                   | Castle        | Château           | Castillo          | Castelo
Chair         | chair                     | knock                     | Chair         | Chaise            | Silla             | Cadeira
Clock         | alarm-clock               | alarm                     | Clock         | Réveil            | Reloj             | Relógio
Crown         | crown                     | fanfare                   | Crown         | Couronne          | Corona            | Coroa
Cup           | hot-beverage              | clink                     | Cup           | Tasse             | Taza              | !Xícara
Door          | door                      | knock                     | Door          | Porte             | Puerta            | Porta
Feather       | feather                   | swish                     | Feather       | Plume             | Pluma             | Pena
Hammer        | hammer                    | hammer                    | Hammer        | Marteau           | Martillo          | Martelo
Ladder        | ladder                    | knock                     | Ladder        | Échelle           | Escalera          | Escada
Light bulb    | light-bulb                | click                     | Light bulb    | Ampoule           | Bombilla          | Lâmpada
Magnet        | magnet                    | zap                       | Magnet        | Aimant            | Imán              | Ímã
Map           | world-map                 | page                      | Map           | Carte             | Mapa              | Mapa
Mirror        | mirror                    | twinkle                   | Mirror        | Miroir            | Espejo            | Espelho
Mountain      | snow-capped-mountain      | wind                      | Mountain      | Montagne          | Montaña           | Montanha
Pencil        | pencil                    | scribble                  | Pencil        | Crayon            | Lápiz             | Lápis
Piano         | musical-keyboard          | piano                     | Piano         | Piano             | Piano             | Piano
Ring          | ring                      | twinkle                   | Ring          | Bague             | Anillo            | Anel
Scissors      | scissors                  | snip                      | Scissors      | Ciseaux           | Tijeras           | Tesoura
Sock          | socks                     | swish                     | Socks         | Chaussettes       | Calcetines        | Meias
Spoon         | spoon                     | clink                     | Spoon         | Cuillère          | Cuchara           | Colher
Cloud         | cloud                     | wind                      | Cloud         | Nuage             | Nube              | Nuvem
Snowman       | snowman                   | wind                      | Snowman       | Bonhomme de neige | Muñeco de nieve   | Boneco de neve
Teddy bear    | teddy-bear                | squeak                    | Teddy bear    | Nounours          | Osito             | ~Ursinho
Telephone     | telephone                 | phone                     | Telephone     | Téléphone         | Teléfono          | Telefone
Television    | television                | tv                        | Television    | Télévision        | Televisión        | Televisão
Tent          | tent                      | zip                       | Tent          | Tente             | Tienda de campaña | Barraca
Tractor       | tractor                   | engine                    | Tractor       | Tracteur          | Tractor           | Trator
Truck         | delivery-truck            | honk                      | Truck         | Camion            | Camión            | Caminhão
Trumpet       | trumpet                   | fanfare                   | Trumpet       | Trompette         | Trompeta          | Trompete
Wheel         | wheel                     | roll                      | Wheel         | Roue              | Rueda             | Roda
Window        | window                    | knock                     | Window        | Fenêtre           | Ventana           | Janela
Wagon         | railway-car               | train                     | -             | Wagon             | Vagón             | Vagão
Wapiti        | tint:deer:wapiti          | gallop                    | -             | Wapiti            | Wapití            | -
Xerus         | tint:chipmunk:xerus       | munch                     | -             | Xérus             | -                 | -
Kimono        | kimono                    | swish                     | Kimono        | Kimono            | Kimono            | Quimono
Karate        | martial-arts-uniform      | chop                      | Karate        | Karaté            | Kárate            | Karatê
Chess         | chess-pawn                | click                     | Chess         | Échecs            | Ajedrez           | Xadrez
Scarf         | scarf                     | swish                     | Scarf         | Écharpe           | Bufanda           | Cachecol
Shampoo       | lotion-bottle             | squirt                    | Shampoo       | Shampoing         | Champú            | Xampu
Puzzle        | puzzle-piece              | click                     | Puzzle        | Puzzle            | Puzle             | Quebra-cabeça
Bowling       | bowling                   | bowling                   | Bowling       | Quilles           | Bolos             | Boliche
Factory       | factory                   | engine                    | Factory       | Usine             | Fábrica           | Fábrica
Parasol       | umbrella-on-ground        | waves                     | Parasol       | Parasol           | Quitasol          | Guarda-sol
Picture       | framed-picture            | click                     | Picture       | Tableau           | Cuadro            | Quadro
Noodles       | steaming-bowl             | slurp                     | Noodles       | Nouilles          | Fideos            | Yakisoba
Yacht         | motor-boat                | waves                     | Yacht         | Yacht             | Yate              | Iate
Coat          | coat                      | swish                     | Coat          | Manteau           | Chaqueta          | Casaco
Hairless dog  | tint:dog:xolo             | say@55:Woof!              | -             | -                 | Xoloitzcuintle    | -
Rain          | cloud-with-rain           | rain                      | Rain          | Pluie             | Lluvia            | Chuva
Flip-flop     | thong-sandal              | flipflop                  | Flip-flop     | Tong              | Chancla           | Chinelo
Eye           | eye                       | twinkle                   | Eye           | -                 | Ojo               | Olho
Glasses       | glasses                   | click                     | Glasses       | Lunettes          | Gafas             | Óculos
Hand          | raised-hand-default       | clap                      | Hand          | Main              | Mano              | Mão
Foot          | foot-default              | stomp                     | Foot          | Pied              | Pie               | Pé
Tooth         | tooth                     | brush                     | Tooth         | Dent              | Diente            | Dente
Dice          | game-die                  | dice                      | Dice          | Dé                | Dado              | Dado
Present       | wrapped-gift              | party                     | Present       | Cadeau            | Regalo            | Presente
Fire          | fire                      | crackle                   | Fire          | Feu               | Fuego             | Fogo
Snowflake     | snowflake                 | chime                     | Snowflake     | Flocon            | Copo de nieve     | Floco de neve
Cactus        | cactus                    | wind                      | Cactus        | Cactus            | Cactus            | Cacto
Sunflower     | sunflower                 | chime                     | Sunflower     | Tournesol         | Girasol           | Girassol
Chestnut      | chestnut                  | crack                     | Chestnut      | Châtaigne         | Castaña           | Castanha
Peanut        | peanuts                   | crack                     | Peanut        | Cacahuète         | Cacahuete         | Amendoim
Shoe          | running-shoe              | stomp                     | Shoe          | Chaussure         | Zapatilla         | Tênis
Bird          | bird                      | tweet                     | Bird          | Oiseau            | Pájaro            | Pássaro
Notebook      | notebook                  | page                      | Notebook      | Cahier            | Cuaderno          | Caderno
Necktie       | necktie                   | swish                     | Necktie       | Cravate           | Corbata           | Gravata
Vase          | amphora                   | clink                     | Vase          | Vase              | Vasija            | Vaso
Beetle        | beetle                    | buzz                      | Beetle        | Insecte           | Insecto           | Inseto
Soap          | soap                      | bubbles                   | Soap          | Savon             | Jabón             | Sabão
Vest          | safety-vest               | swish                     | Vest          | Gilet             | Chaleco           | Colete
Quilt         | own:quilt                 | yawn                      | Quilt         | -                 | -                 | -
Quiche        | own:quiche                | yum                       | Quiche        | Quiche            | Quiche            | -
Quetzal       | tint:parrot:quetzal       | tweet                     | -             | -                 | Quetzal           | -
Xmas tree     | christmas-tree            | twinkle                   | Xmas tree     | -                 | -                 | -
Carpenter bee | tint:honeybee:xylocopa    | buzz                      | -             | Xylocope          | Xilocopa          | -
Zipper        | own:zipper                | zip                       | Zipper        | Zip               | -                 | Zíper
Ukulele       | own:ukulele               | strum                     | Ukulele       | Ukulélé           | Ukelele           | -
Gnocchi       | own:gnocchi               | yum                       | -             | -                 | Ñoquis            | Nhoque
Water polo    | person-playing-water-polo-default | splash            | -             | Water-polo        | Waterpolo         | -
Windsurf      | own:windsurf              | waves                     | -             | -                 | Windsurf          | Windsurfe
Yoga          | person-in-lotus-position-default | chime              | Yoga          | Yoga              | Yoga              | !Yoga
Zoo           | own:zoo                   | trumpet                   | Zoo           | Zoo               | Zoo               | Zoo
Wok           | own:wok                   | sizzle                    | -             | Wok               | Wok               | Wok
Xmas present  | wrapped-gift              | party                     | Xmas present  | -                 | -                 | -
Cutlery       | fork-and-knife            | clink                     | -             | Ustensiles        | -                 | -
Nail          | nail-polish-default       | swish                     | -             | -                 | Uña               | -
Baby tooth    | tooth                     | brush                     | -             | Quenotte          | -                 | -
Yorkshire     | tint:dog:yorkie           | say@80:Yip yip!           | -             | -                 | -                 | Yorkshire
"""
