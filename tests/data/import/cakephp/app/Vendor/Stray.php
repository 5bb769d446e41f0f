<?php
class Stray extends AppModel {
}
